package android.content.res;

import java.util.Locale;

public final class Configuration implements Comparable<Configuration> {
    public static final int ORIENTATION_UNDEFINED = 0;
    public static final int ORIENTATION_PORTRAIT = 1;
    public static final int ORIENTATION_LANDSCAPE = 2;
    public float fontScale;
    public Locale locale;
    public int orientation;
    public int screenWidthDp;
    public int screenHeightDp;

    public Configuration() {
        throw new RuntimeException("Stub!");
    }

    public Configuration(Configuration o) {
        throw new RuntimeException("Stub!");
    }

    @Override public int compareTo(Configuration that) {
        throw new RuntimeException("Stub!");
    }
}
