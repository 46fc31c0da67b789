package android.text;

import android.graphics.Paint;

public class TextPaint extends Paint {
    public int bgColor;
    public int baselineShift;
    public int linkColor;
    public int[] drawableState;
    public float density;

    public TextPaint() {
        throw new RuntimeException("Stub!");
    }

    public TextPaint(int flags) {
        throw new RuntimeException("Stub!");
    }

    public void set(TextPaint tp) {
        throw new RuntimeException("Stub!");
    }
}
