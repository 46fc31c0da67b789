package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.graphics.Color;
import android.graphics.Insets;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;

/**
 * Draws the app edge to edge on every Android level from 19 on, with the content kept clear of
 * the status and navigation bars and of display cutouts by padding the root view by their
 * insets. From level 35 on the system draws apps this way whatever they ask.
 */
final class SystemBars {
    private static final int CUTOUT_MODE_SHORT_EDGES = 1;

    private SystemBars() {
    }

    @SuppressWarnings("deprecation") // each call is made only on the levels where it still works
    static void drawEdgeToEdge(Activity activity, View root) {
        Window window = activity.getWindow();
        int level = Build.VERSION.SDK_INT;
        if (level < 21) {
            window.addFlags(WindowManager.LayoutParams.FLAG_TRANSLUCENT_STATUS
                    | WindowManager.LayoutParams.FLAG_TRANSLUCENT_NAVIGATION);
            root.setFitsSystemWindows(true);
            return;
        }
        if (level >= 30) {
            window.setDecorFitsSystemWindows(false);
        } else {
            root.setSystemUiVisibility(View.SYSTEM_UI_FLAG_LAYOUT_STABLE | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                    | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
        }
        if (level < 35) {
            window.addFlags(WindowManager.LayoutParams.FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS);
            window.setStatusBarColor(Color.TRANSPARENT);
            window.setNavigationBarColor(Color.TRANSPARENT);
        }
        if (level >= 28) {
            WindowManager.LayoutParams attributes = window.getAttributes();
            attributes.layoutInDisplayCutoutMode = CUTOUT_MODE_SHORT_EDGES;
            window.setAttributes(attributes);
        }
        root.setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                int[] edges = edges(insets);
                view.setPadding(edges[0], edges[1], edges[2], edges[3]);
                return insets;
            }
        });
        root.requestApplyInsets();
    }

    /** Dark bar icons over light pages, light ones over dark pages. */
    @SuppressWarnings("deprecation")
    static void setLightBars(Activity activity, View root, boolean light) {
        int level = Build.VERSION.SDK_INT;
        if (level >= 30) {
            int both = WindowInsetsController.APPEARANCE_LIGHT_STATUS_BARS | WindowInsetsController.APPEARANCE_LIGHT_NAVIGATION_BARS;
            WindowInsetsController controller = activity.getWindow().getInsetsController();
            if (controller != null) {
                controller.setSystemBarsAppearance(light ? both : 0, both);
            }
        } else if (level >= 23) {
            int flags = View.SYSTEM_UI_FLAG_LIGHT_STATUS_BAR | (level >= 26 ? View.SYSTEM_UI_FLAG_LIGHT_NAVIGATION_BAR : 0);
            int current = root.getSystemUiVisibility();
            root.setSystemUiVisibility(light ? current | flags : current & ~flags);
        }
    }

    /** Left, top, right and bottom: the system bars' insets, or the cutout's where it is deeper. */
    @SuppressWarnings("deprecation")
    private static int[] edges(WindowInsets insets) {
        if (Build.VERSION.SDK_INT >= 30) {
            Insets bars = insets.getInsets(WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
            return new int[] {bars.left, bars.top, bars.right, bars.bottom};
        }
        int[] edges = {insets.getSystemWindowInsetLeft(), insets.getSystemWindowInsetTop(),
            insets.getSystemWindowInsetRight(), insets.getSystemWindowInsetBottom()};
        if (Build.VERSION.SDK_INT >= 28) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                edges[0] = Math.max(edges[0], cutout.getSafeInsetLeft());
                edges[1] = Math.max(edges[1], cutout.getSafeInsetTop());
                edges[2] = Math.max(edges[2], cutout.getSafeInsetRight());
                edges[3] = Math.max(edges[3], cutout.getSafeInsetBottom());
            }
        }
        return edges;
    }
}
