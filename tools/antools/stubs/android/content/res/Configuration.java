package android.content.res;

import java.util.Locale;

public final class Configuration implements Comparable<Configuration> {
    public static final int ORIENTATION_UNDEFINED = 0;
    public static final int ORIENTATION_PORTRAIT = 1;
    public static final int ORIENTATION_LANDSCAPE = 2;
    public static final int UI_MODE_NIGHT_MASK = 48;
    public static final int UI_MODE_NIGHT_NO = 16;
    public static final int UI_MODE_NIGHT_YES = 32;
    public float fontScale;
    public int uiMode;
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
