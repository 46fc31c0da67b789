package android.graphics;

import java.io.OutputStream;

public final class Bitmap {
    public static final int DENSITY_NONE = 0;

    public enum Config {
        ALPHA_8, RGB_565, @Deprecated ARGB_4444, ARGB_8888
    }

    public enum CompressFormat {
        JPEG, PNG, WEBP
    }

    Bitmap() {
    }

    public static Bitmap createBitmap(int width, int height, Config config) {
        throw new RuntimeException("Stub!");
    }

    public static Bitmap createBitmap(Bitmap source) {
        throw new RuntimeException("Stub!");
    }

    public static Bitmap createBitmap(Bitmap source, int x, int y, int width, int height) {
        throw new RuntimeException("Stub!");
    }

    public static Bitmap createBitmap(int[] colors, int width, int height, Config config) {
        throw new RuntimeException("Stub!");
    }

    public static Bitmap createScaledBitmap(Bitmap src, int dstWidth, int dstHeight, boolean filter) {
        throw new RuntimeException("Stub!");
    }

    public int getWidth() {
        throw new RuntimeException("Stub!");
    }

    public int getHeight() {
        throw new RuntimeException("Stub!");
    }

    public int getDensity() {
        throw new RuntimeException("Stub!");
    }

    public void setDensity(int density) {
        throw new RuntimeException("Stub!");
    }

    public int getScaledWidth(int targetDensity) {
        throw new RuntimeException("Stub!");
    }

    public int getScaledHeight(int targetDensity) {
        throw new RuntimeException("Stub!");
    }

    public final int getRowBytes() {
        throw new RuntimeException("Stub!");
    }

    public final int getByteCount() {
        throw new RuntimeException("Stub!");
    }

    public final Config getConfig() {
        throw new RuntimeException("Stub!");
    }

    public final boolean hasAlpha() {
        throw new RuntimeException("Stub!");
    }

    public final boolean isMutable() {
        throw new RuntimeException("Stub!");
    }

    public void recycle() {
        throw new RuntimeException("Stub!");
    }

    public final boolean isRecycled() {
        throw new RuntimeException("Stub!");
    }

    public int getPixel(int x, int y) {
        throw new RuntimeException("Stub!");
    }

    public void setPixel(int x, int y, int color) {
        throw new RuntimeException("Stub!");
    }

    public void getPixels(int[] pixels, int offset, int stride, int x, int y, int width, int height) {
        throw new RuntimeException("Stub!");
    }

    public void eraseColor(int c) {
        throw new RuntimeException("Stub!");
    }

    public Bitmap copy(Config config, boolean isMutable) {
        throw new RuntimeException("Stub!");
    }

    public boolean compress(CompressFormat format, int quality, OutputStream stream) {
        throw new RuntimeException("Stub!");
    }
}
