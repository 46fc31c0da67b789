package android.text;

import android.graphics.Canvas;

public abstract class Layout {
    public enum Alignment {
        ALIGN_NORMAL,
        ALIGN_OPPOSITE,
        ALIGN_CENTER
    }

    protected Layout(CharSequence text, TextPaint paint, int width, Alignment align, float spacingMult, float spacingAdd) {
        throw new RuntimeException("Stub!");
    }

    public final CharSequence getText() {
        throw new RuntimeException("Stub!");
    }

    public final int getWidth() {
        throw new RuntimeException("Stub!");
    }

    public abstract int getLineCount();

    public int getLineTop(int line) {
        throw new RuntimeException("Stub!");
    }

    public final int getLineBottom(int line) {
        throw new RuntimeException("Stub!");
    }

    public final int getLineStart(int line) {
        throw new RuntimeException("Stub!");
    }

    public final int getLineEnd(int line) {
        throw new RuntimeException("Stub!");
    }

    public int getLineForVertical(int vertical) {
        throw new RuntimeException("Stub!");
    }

    public int getOffsetForHorizontal(int line, float horiz) {
        throw new RuntimeException("Stub!");
    }

    public float getLineLeft(int line) {
        throw new RuntimeException("Stub!");
    }

    public float getLineRight(int line) {
        throw new RuntimeException("Stub!");
    }

    public int getHeight() {
        throw new RuntimeException("Stub!");
    }

    public void draw(Canvas canvas) {
        throw new RuntimeException("Stub!");
    }

    public int getLineForOffset(int offset) {
        throw new RuntimeException("Stub!");
    }
}
