package android.view;

import android.graphics.Insets;

public final class WindowInsets {
    public static final class Type {
        private Type() {
            throw new RuntimeException("Stub!");
        }

        public static int systemBars() {
            throw new RuntimeException("Stub!");
        }

        public static int displayCutout() {
            throw new RuntimeException("Stub!");
        }
    }

    private WindowInsets() {
        throw new RuntimeException("Stub!");
    }

    public Insets getInsets(int typeMask) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated
    public int getSystemWindowInsetLeft() {
        throw new RuntimeException("Stub!");
    }

    @Deprecated
    public int getSystemWindowInsetTop() {
        throw new RuntimeException("Stub!");
    }

    @Deprecated
    public int getSystemWindowInsetRight() {
        throw new RuntimeException("Stub!");
    }

    @Deprecated
    public int getSystemWindowInsetBottom() {
        throw new RuntimeException("Stub!");
    }

    public DisplayCutout getDisplayCutout() {
        throw new RuntimeException("Stub!");
    }
}
