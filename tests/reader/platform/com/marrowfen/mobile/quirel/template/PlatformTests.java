package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;
import java.util.Arrays;

/**
 * The reader's edge-to-edge drawing and back handling against recording stand-ins of the platform
 * classes, at the Android level given by the system property android.sdk (one JVM per level).
 */
public final class PlatformTests {
    private static int failures;

    private PlatformTests() {
    }

    private static void check(boolean holds, String what) {
        if (!holds) {
            failures++;
            System.out.println("FAIL level " + Build.VERSION.SDK_INT + ": " + what);
        }
    }

    public static void main(String[] args) {
        int level = Build.VERSION.SDK_INT;
        edgeToEdge(level);
        lightBars(level);
        back(level);
        System.out.println(failures == 0 ? "PASS level " + level : failures + " failed at level " + level);
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void edgeToEdge(int level) {
        Activity activity = new Activity();
        View root = new View();
        SystemBars.drawEdgeToEdge(activity, root);
        int translucent = WindowManager.LayoutParams.FLAG_TRANSLUCENT_STATUS | WindowManager.LayoutParams.FLAG_TRANSLUCENT_NAVIGATION;
        if (level < 21) {
            check((activity.window.flags & translucent) == translucent, "translucent bars below 21");
            check(root.fitsSystemWindows, "the root fits the system windows below 21");
            check(root.insetsListener == null, "no insets listener below 21");
            return;
        }
        check((activity.window.flags & translucent) == 0, "no translucent bars from 21");
        boolean drawsBars = (activity.window.flags & WindowManager.LayoutParams.FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS) != 0;
        check(drawsBars == (level < 35), "bar backgrounds drawn by the app only below 35");
        check(level >= 35 ? activity.window.statusBarColor == null : Integer.valueOf(0).equals(activity.window.statusBarColor),
                "transparent bars below 35, untouched from 35");
        if (level >= 30) {
            check(Boolean.FALSE.equals(activity.window.decorFitsSystemWindows), "decor does not fit the system windows from 30");
            check(root.systemUiVisibility == 0, "no deprecated layout flags from 30");
        } else {
            int layout = View.SYSTEM_UI_FLAG_LAYOUT_STABLE | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                    | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION;
            check((root.systemUiVisibility & layout) == layout, "layout under the bars below 30");
        }
        check(activity.window.attributes.layoutInDisplayCutoutMode == (level >= 28 ? 1 : 0), "short-edge cutout mode from 28");
        check(root.insetsListener != null && root.insetsRequested, "insets listened for and requested");

        // Status bar 24, navigation bar 48 at the bottom, a camera cutout 80 deep at the top.
        WindowInsets insets = new WindowInsets(new int[] {0, 24, 0, 48}, level >= 28 ? new DisplayCutout(0, 80, 0, 0) : null);
        WindowInsets passed = root.insetsListener.onApplyWindowInsets(root, insets);
        int[] expected = level >= 28 ? new int[] {0, 80, 0, 48} : new int[] {0, 24, 0, 48};
        check(Arrays.equals(root.padding, expected), "content padded by bars and cutout: " + Arrays.toString(root.padding));
        check(passed == insets, "the insets go on to the children");
        if (level >= 30) {
            check(insets.askedTypes == (WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout()),
                    "bars and cutout asked together from 30");
        }
    }

    private static void lightBars(int level) {
        Activity activity = new Activity();
        View root = new View();
        SystemBars.setLightBars(activity, root, true);
        int lightAppearance = WindowInsetsController.APPEARANCE_LIGHT_STATUS_BARS | WindowInsetsController.APPEARANCE_LIGHT_NAVIGATION_BARS;
        if (level >= 30) {
            check(activity.window.insetsController.appearance == lightAppearance, "light bars through the controller from 30");
        } else if (level >= 23) {
            check((root.systemUiVisibility & View.SYSTEM_UI_FLAG_LIGHT_STATUS_BAR) != 0, "light status bar flag from 23");
        } else {
            check(root.systemUiVisibility == 0, "nothing to set below 23");
        }
        SystemBars.setLightBars(activity, root, false);
        check(activity.window.insetsController.appearance == 0 && (root.systemUiVisibility & View.SYSTEM_UI_FLAG_LIGHT_STATUS_BAR) == 0,
                "dark pages get light icons back");
    }

    private static void back(int level) {
        Activity activity = new Activity();
        int[] backs = {0};
        BackNavigation navigation = new BackNavigation(activity, () -> backs[0]++);
        check(!navigation.handlesBack(), "the book list leaves back to the system");
        navigation.setWanted(true);
        navigation.setWanted(true);
        check(navigation.handlesBack(), "a reader wants back");
        if (level >= 33) {
            check(activity.dispatcher.callbacks.size() == 1, "one callback registered from 33");
            check(activity.dispatcher.back() && backs[0] == 1, "back reaches the reader through the callback");
            navigation.setWanted(false);
            check(activity.dispatcher.callbacks.isEmpty() && !activity.dispatcher.back(), "back ends the app again on the list");
        } else {
            navigation.setWanted(false);
        }
        check(!navigation.handlesBack(), "back no longer wanted");
    }
}
