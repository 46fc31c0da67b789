package android.graphics;

public final class Rect {
    public int left;
    public int top;
    public int right;
    public int bottom;

    public Rect() {
        throw new RuntimeException("Stub!");
    }

    public Rect(int left, int top, int right, int bottom) {
        throw new RuntimeException("Stub!");
    }

    public Rect(Rect r) {
        throw new RuntimeException("Stub!");
    }

    public final int width() {
        throw new RuntimeException("Stub!");
    }

    public final int height() {
        throw new RuntimeException("Stub!");
    }

    public final int centerX() {
        throw new RuntimeException("Stub!");
    }

    public final int centerY() {
        throw new RuntimeException("Stub!");
    }

    public final boolean isEmpty() {
        throw new RuntimeException("Stub!");
    }

    public void set(int left, int top, int right, int bottom) {
        throw new RuntimeException("Stub!");
    }

    public void offset(int dx, int dy) {
        throw new RuntimeException("Stub!");
    }

    public boolean contains(int x, int y) {
        throw new RuntimeException("Stub!");
    }

    public boolean intersect(Rect r) {
        throw new RuntimeException("Stub!");
    }
}
