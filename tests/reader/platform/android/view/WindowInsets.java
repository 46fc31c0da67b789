package android.view;

import android.graphics.Insets;

/** Insets as a test sets them: the bars', and a cutout's; getInsets answers for bars plus cutout. */
public final class WindowInsets {
    public static final class Type {
        public static int systemBars() { return 7; }
        public static int displayCutout() { return 128; }
    }

    private final int[] bars;
    private final DisplayCutout cutout;
    public int askedTypes;

    public WindowInsets(int[] bars, DisplayCutout cutout) {
        this.bars = bars;
        this.cutout = cutout;
    }

    public Insets getInsets(int typeMask) {
        askedTypes = typeMask;
        int[] edges = bars.clone();
        if (cutout != null && (typeMask & Type.displayCutout()) != 0) {
            edges[0] = Math.max(edges[0], cutout.getSafeInsetLeft());
            edges[1] = Math.max(edges[1], cutout.getSafeInsetTop());
            edges[2] = Math.max(edges[2], cutout.getSafeInsetRight());
            edges[3] = Math.max(edges[3], cutout.getSafeInsetBottom());
        }
        return new Insets(edges[0], edges[1], edges[2], edges[3]);
    }

    public int getSystemWindowInsetLeft() { return bars[0]; }
    public int getSystemWindowInsetTop() { return bars[1]; }
    public int getSystemWindowInsetRight() { return bars[2]; }
    public int getSystemWindowInsetBottom() { return bars[3]; }
    public DisplayCutout getDisplayCutout() { return cutout; }
}
