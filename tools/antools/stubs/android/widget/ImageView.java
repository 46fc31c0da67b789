package android.widget;

import android.content.Context;
import android.util.AttributeSet;
import android.graphics.Bitmap;
import android.graphics.drawable.Drawable;
import android.view.View;

public class ImageView extends View {
    public enum ScaleType {
        MATRIX, FIT_XY, FIT_START, FIT_CENTER, FIT_END, CENTER, CENTER_CROP, CENTER_INSIDE
    }

    public ImageView(Context context) {
        super(null);
        throw new RuntimeException("Stub!");
    }

    public ImageView(Context context, AttributeSet attrs) {
        super(null);
        throw new RuntimeException("Stub!");
    }

    public void setImageBitmap(Bitmap bm) {
        throw new RuntimeException("Stub!");
    }

    public void setImageDrawable(Drawable drawable) {
        throw new RuntimeException("Stub!");
    }

    public void setImageResource(int resId) {
        throw new RuntimeException("Stub!");
    }

    public Drawable getDrawable() {
        throw new RuntimeException("Stub!");
    }

    public void setScaleType(ScaleType scaleType) {
        throw new RuntimeException("Stub!");
    }

    public ScaleType getScaleType() {
        throw new RuntimeException("Stub!");
    }

    public void setAdjustViewBounds(boolean adjustViewBounds) {
        throw new RuntimeException("Stub!");
    }

    public void setMaxHeight(int maxHeight) {
        throw new RuntimeException("Stub!");
    }

    public void setMaxWidth(int maxWidth) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated public void setAlpha(int alpha) {
        throw new RuntimeException("Stub!");
    }

    public final void setColorFilter(int color) {
        throw new RuntimeException("Stub!");
    }
}
