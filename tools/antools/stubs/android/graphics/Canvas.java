package android.graphics;

public class Canvas {
    public Canvas() {
        throw new RuntimeException("Stub!");
    }

    public Canvas(Bitmap bitmap) {
        throw new RuntimeException("Stub!");
    }

    public void setBitmap(Bitmap bitmap) {
        throw new RuntimeException("Stub!");
    }

    public int getWidth() {
        throw new RuntimeException("Stub!");
    }

    public int getHeight() {
        throw new RuntimeException("Stub!");
    }

    public int save() {
        throw new RuntimeException("Stub!");
    }

    public void restore() {
        throw new RuntimeException("Stub!");
    }

    public void translate(float dx, float dy) {
        throw new RuntimeException("Stub!");
    }

    public void scale(float sx, float sy) {
        throw new RuntimeException("Stub!");
    }

    public void rotate(float degrees) {
        throw new RuntimeException("Stub!");
    }

    public boolean clipRect(Rect rect) {
        throw new RuntimeException("Stub!");
    }

    public boolean clipRect(int left, int top, int right, int bottom) {
        throw new RuntimeException("Stub!");
    }

    public void drawColor(int color) {
        throw new RuntimeException("Stub!");
    }

    public void drawPaint(Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void drawBitmap(Bitmap bitmap, float left, float top, Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void drawBitmap(Bitmap bitmap, Rect src, Rect dst, Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void drawRect(Rect r, Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void drawRect(float left, float top, float right, float bottom, Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void drawLine(float startX, float startY, float stopX, float stopY, Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void drawCircle(float cx, float cy, float radius, Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void drawText(String text, int start, int end, float x, float y, Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void drawText(String text, float x, float y, Paint paint) {
        throw new RuntimeException("Stub!");
    }

    public void drawText(char[] text, int index, int count, float x, float y, Paint paint) {
        throw new RuntimeException("Stub!");
    }
}
