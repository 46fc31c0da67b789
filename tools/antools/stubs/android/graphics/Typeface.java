package android.graphics;

import java.io.File;

public class Typeface {
    public static final int NORMAL = 0;
    public static final int BOLD = 1;
    public static final int ITALIC = 2;
    public static final int BOLD_ITALIC = 3;
    public static final Typeface DEFAULT = null;
    public static final Typeface DEFAULT_BOLD = null;
    public static final Typeface SANS_SERIF = null;
    public static final Typeface SERIF = null;
    public static final Typeface MONOSPACE = null;

    Typeface() {
    }

    public int getStyle() {
        throw new RuntimeException("Stub!");
    }

    public final boolean isBold() {
        throw new RuntimeException("Stub!");
    }

    public final boolean isItalic() {
        throw new RuntimeException("Stub!");
    }

    public static Typeface create(String familyName, int style) {
        throw new RuntimeException("Stub!");
    }

    public static Typeface create(Typeface family, int style) {
        throw new RuntimeException("Stub!");
    }

    public static Typeface defaultFromStyle(int style) {
        throw new RuntimeException("Stub!");
    }

    public static Typeface createFromAsset(android.content.res.AssetManager mgr, String path) {
        throw new RuntimeException("Stub!");
    }

    public static Typeface createFromFile(File file) {
        throw new RuntimeException("Stub!");
    }

    public static Typeface createFromFile(String path) {
        throw new RuntimeException("Stub!");
    }
}
