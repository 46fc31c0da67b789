package android.graphics;

public class Paint {
    public static final int ANTI_ALIAS_FLAG = 1;
    public static final int FILTER_BITMAP_FLAG = 2;
    public static final int DITHER_FLAG = 4;
    public static final int UNDERLINE_TEXT_FLAG = 8;
    public static final int STRIKE_THRU_TEXT_FLAG = 16;
    public static final int FAKE_BOLD_TEXT_FLAG = 32;

    public enum Style {
        FILL, STROKE, FILL_AND_STROKE
    }

    public enum Align {
        LEFT, CENTER, RIGHT
    }

    public Paint() {
        throw new RuntimeException("Stub!");
    }

    public Paint(int flags) {
        throw new RuntimeException("Stub!");
    }

    public Paint(Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void setColor(int color) {
        throw new RuntimeException("Stub!");
    }

    public int getColor() {
        throw new RuntimeException("Stub!");
    }

    public void setAlpha(int a) {
        throw new RuntimeException("Stub!");
    }

    public void setAntiAlias(boolean aa) {
        throw new RuntimeException("Stub!");
    }

    public void setFilterBitmap(boolean filter) {
        throw new RuntimeException("Stub!");
    }

    public void setStyle(Style style) {
        throw new RuntimeException("Stub!");
    }

    public void setStrokeWidth(float width) {
        throw new RuntimeException("Stub!");
    }

    public void setTextSize(float textSize) {
        throw new RuntimeException("Stub!");
    }

    public float getTextSize() {
        throw new RuntimeException("Stub!");
    }

    public void setTextAlign(Align align) {
        throw new RuntimeException("Stub!");
    }

    public Typeface setTypeface(Typeface typeface) {
        throw new RuntimeException("Stub!");
    }

    public Shader setShader(Shader shader) {
        throw new RuntimeException("Stub!");
    }

    public ColorFilter setColorFilter(ColorFilter filter) {
        throw new RuntimeException("Stub!");
    }

    public float measureText(String text) {
        throw new RuntimeException("Stub!");
    }

    public int breakText(String text, boolean measureForwards, float maxWidth, float[] measuredWidth) {
        throw new RuntimeException("Stub!");
    }

    public void getTextBounds(String text, int start, int end, Rect bounds) {
        throw new RuntimeException("Stub!");
    }

    public float ascent() {
        throw new RuntimeException("Stub!");
    }

    public float descent() {
        throw new RuntimeException("Stub!");
    }

    public void setUnderlineText(boolean underlineText) {
        throw new RuntimeException("Stub!");
    }

    public void setStrikeThruText(boolean strikeThruText) {
        throw new RuntimeException("Stub!");
    }

    public void setFakeBoldText(boolean fakeBoldText) {
        throw new RuntimeException("Stub!");
    }

    public void setTextSkewX(float skewX) {
        throw new RuntimeException("Stub!");
    }

    public Typeface getTypeface() {
        throw new RuntimeException("Stub!");
    }

    public int getTextWidths(String text, int start, int end, float[] widths) {
        throw new RuntimeException("Stub!");
    }

    public int getFlags() {
        throw new RuntimeException("Stub!");
    }
}
