package android.view;

import android.graphics.Point;
import android.util.DisplayMetrics;

public final class Display {
    Display() {
    }

    @Deprecated public int getWidth() {
        throw new RuntimeException("Stub!");
    }

    @Deprecated public int getHeight() {
        throw new RuntimeException("Stub!");
    }

    public void getSize(Point outSize) {
        throw new RuntimeException("Stub!");
    }

    public void getMetrics(DisplayMetrics outMetrics) {
        throw new RuntimeException("Stub!");
    }

    public int getRotation() {
        throw new RuntimeException("Stub!");
    }

    public int getDisplayId() {
        throw new RuntimeException("Stub!");
    }
}
