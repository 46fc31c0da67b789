package android.widget;

import android.content.Context;
import android.graphics.Typeface;
import android.graphics.drawable.Drawable;
import android.text.Layout;
import android.text.TextUtils;
import android.text.method.MovementMethod;
import android.util.AttributeSet;
import android.view.View;

public class TextView extends View {
    public enum BufferType {
        NORMAL, SPANNABLE, EDITABLE
    }

    public TextView(Context context) {
        super(null);
        throw new RuntimeException("Stub!");
    }

    public TextView(Context context, AttributeSet attrs) {
        super(null);
        throw new RuntimeException("Stub!");
    }

    public CharSequence getText() {
        throw new RuntimeException("Stub!");
    }

    public final void setText(CharSequence text) {
        throw new RuntimeException("Stub!");
    }

    public final void setText(int resid) {
        throw new RuntimeException("Stub!");
    }

    public void setText(CharSequence text, BufferType type) {
        throw new RuntimeException("Stub!");
    }

    public final void setText(char[] text, int start, int len) {
        throw new RuntimeException("Stub!");
    }

    public final void append(CharSequence text) {
        throw new RuntimeException("Stub!");
    }

    public int length() {
        throw new RuntimeException("Stub!");
    }

    public void setTextColor(int color) {
        throw new RuntimeException("Stub!");
    }

    public final int getCurrentTextColor() {
        throw new RuntimeException("Stub!");
    }

    public void setTextSize(float size) {
        throw new RuntimeException("Stub!");
    }

    public void setTextSize(int unit, float size) {
        throw new RuntimeException("Stub!");
    }

    public float getTextSize() {
        throw new RuntimeException("Stub!");
    }

    public void setTypeface(Typeface tf) {
        throw new RuntimeException("Stub!");
    }

    public void setTypeface(Typeface tf, int style) {
        throw new RuntimeException("Stub!");
    }

    public Typeface getTypeface() {
        throw new RuntimeException("Stub!");
    }

    public void setGravity(int gravity) {
        throw new RuntimeException("Stub!");
    }

    public int getGravity() {
        throw new RuntimeException("Stub!");
    }

    public void setLineSpacing(float add, float mult) {
        throw new RuntimeException("Stub!");
    }

    public int getLineHeight() {
        throw new RuntimeException("Stub!");
    }

    public int getLineCount() {
        throw new RuntimeException("Stub!");
    }

    public void setSingleLine() {
        throw new RuntimeException("Stub!");
    }

    public void setSingleLine(boolean singleLine) {
        throw new RuntimeException("Stub!");
    }

    public void setMaxLines(int maxLines) {
        throw new RuntimeException("Stub!");
    }

    public void setMinLines(int minLines) {
        throw new RuntimeException("Stub!");
    }

    public void setLines(int lines) {
        throw new RuntimeException("Stub!");
    }

    public void setEllipsize(TextUtils.TruncateAt where) {
        throw new RuntimeException("Stub!");
    }

    public void setHorizontallyScrolling(boolean whether) {
        throw new RuntimeException("Stub!");
    }

    public final void setHint(CharSequence hint) {
        throw new RuntimeException("Stub!");
    }

    public final void setHint(int resid) {
        throw new RuntimeException("Stub!");
    }

    public void setHintTextColor(int color) {
        throw new RuntimeException("Stub!");
    }

    public void setLinkTextColor(int color) {
        throw new RuntimeException("Stub!");
    }

    public final void setLinksClickable(boolean whether) {
        throw new RuntimeException("Stub!");
    }

    public final void setAutoLinkMask(int mask) {
        throw new RuntimeException("Stub!");
    }

    public void setTextIsSelectable(boolean selectable) {
        throw new RuntimeException("Stub!");
    }

    public void setIncludeFontPadding(boolean includepad) {
        throw new RuntimeException("Stub!");
    }

    public void setShadowLayer(float radius, float dx, float dy, int color) {
        throw new RuntimeException("Stub!");
    }

    public void setTextScaleX(float size) {
        throw new RuntimeException("Stub!");
    }

    public void setCompoundDrawablesWithIntrinsicBounds(int left, int top, int right, int bottom) {
        throw new RuntimeException("Stub!");
    }

    public void setCompoundDrawablesWithIntrinsicBounds(Drawable left, Drawable top, Drawable right, Drawable bottom) {
        throw new RuntimeException("Stub!");
    }

    public void setCompoundDrawablePadding(int pad) {
        throw new RuntimeException("Stub!");
    }

    public void setWidth(int pixels) {
        throw new RuntimeException("Stub!");
    }

    public void setHeight(int pixels) {
        throw new RuntimeException("Stub!");
    }

    public void setMaxWidth(int maxpixels) {
        throw new RuntimeException("Stub!");
    }

    public void setMinWidth(int minpixels) {
        throw new RuntimeException("Stub!");
    }

    public void setEms(int ems) {
        throw new RuntimeException("Stub!");
    }

    public void setInputType(int type) {
        throw new RuntimeException("Stub!");
    }

    public void setPaintFlags(int flags) {
        throw new RuntimeException("Stub!");
    }

    public int getPaintFlags() {
        throw new RuntimeException("Stub!");
    }

    public final Layout getLayout() {
        throw new RuntimeException("Stub!");
    }

    public final void setMovementMethod(MovementMethod movement) {
        throw new RuntimeException("Stub!");
    }

    public int getOffsetForPosition(float x, float y) {
        throw new RuntimeException("Stub!");
    }

    public void addTextChangedListener(android.text.TextWatcher watcher) {
        throw new RuntimeException("Stub!");
    }
}
