package android.graphics;

public class Point {
    public int x;
    public int y;

    public Point() {
        throw new RuntimeException("Stub!");
    }

    public Point(int x, int y) {
        throw new RuntimeException("Stub!");
    }

    public void set(int x, int y) {
        throw new RuntimeException("Stub!");
    }
}
