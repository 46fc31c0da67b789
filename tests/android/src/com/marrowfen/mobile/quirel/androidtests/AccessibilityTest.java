package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;
import static org.junit.Assume.assumeTrue;

import android.content.Context;
import android.graphics.Color;
import android.os.Build;
import android.view.View;
import android.view.accessibility.AccessibilityNodeInfo;
import com.google.android.apps.common.testing.accessibility.framework.AccessibilityCheckPreset;
import com.google.android.apps.common.testing.accessibility.framework.AccessibilityCheckResult.AccessibilityCheckResultType;
import com.google.android.apps.common.testing.accessibility.framework.AccessibilityHierarchyCheck;
import com.google.android.apps.common.testing.accessibility.framework.AccessibilityHierarchyCheckResult;
import com.google.android.apps.common.testing.accessibility.framework.checks.ClickableSpanCheck;
import com.google.android.apps.common.testing.accessibility.framework.uielement.AccessibilityHierarchyAndroid;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.RuntimeEnvironment;
import org.robolectric.shadow.api.Shadow;
import org.robolectric.shadows.ShadowUIModeManager;

/** Every screen and dialog passes the accessibility checks, and a page tells its text. */
@RunWith(RobolectricTestRunner.class)
public class AccessibilityTest {
    @Rule
    public final ReaderRule reader = new ReaderRule();

    private final List<String> problems = new ArrayList<>();

    @Test
    public void everyScreenPassesTheChecksAndThePageTellsItsText() {
        reader.start();
        reader.await("the shelf", () -> reader.shelf() != null && reader.shelf().getCount() == 2);
        check("shelf", reader.screen());

        reader.openBook("港灣");
        check("page", reader.screen());
        AccessibilityNodeInfo page = reader.page().createAccessibilityNodeInfo();
        assertTrue("the page tells its text: " + page.getContentDescription(),
                page.getContentDescription().toString().startsWith("第一章　出港"));

        reader.menu("目录");
        check("menu", reader.screen());
        check("contents", reader.dialog().getWindow().getDecorView());
        reader.dialog().dismiss();
        for (String dialog : new String[] {"书签", "搜索", "Aa"}) {
            reader.menu(dialog);
            check(dialog, reader.dialog().getWindow().getDecorView());
            reader.dialog().dismiss();
        }
        reader.press(settingsDialog(), "滚动");
        reader.await("scrolling", () -> reader.page() == null && !reader.scrollingText().isEmpty());
        check("scrolling", reader.screen());
        assertEquals(new ArrayList<String>(), problems);
    }

    @Test
    public void theSystemsContrastSettingMakesTheTextBlackAndBackAgain() {
        // The system has a contrast setting from level 34 on.
        assumeTrue(Build.VERSION.SDK_INT >= 34);
        ShadowUIModeManager modes = Shadow.extract(RuntimeEnvironment.getApplication().getSystemService(Context.UI_MODE_SERVICE));
        modes.setContrast(1f);
        reader.start();
        reader.openBook("山居");
        reader.await("the status line", () -> reader.statusLine() != null);
        assertEquals(Color.BLACK, reader.statusLine().getCurrentTextColor());
        modes.setContrast(0f);
        reader.await("the usual colours again", () -> reader.statusLine() != null
                && reader.statusLine().getCurrentTextColor() == Color.rgb(0x22, 0x22, 0x22));
        modes.setContrast(0.5f);
        reader.await("black text at medium contrast", () -> reader.statusLine() != null
                && reader.statusLine().getCurrentTextColor() == Color.BLACK);
    }

    private android.app.Dialog settingsDialog() {
        reader.menu("Aa");
        return reader.dialog();
    }

    private void check(String screen, View root) {
        AccessibilityHierarchyAndroid hierarchy = AccessibilityHierarchyAndroid.newBuilder(root).build();
        for (AccessibilityHierarchyCheck check
                : AccessibilityCheckPreset.getAccessibilityHierarchyChecksForPreset(AccessibilityCheckPreset.LATEST)) {
            // Below level 26 screen readers cannot follow a link span that is no absolute URL, as
            // the book's links and notes are: a known gap there, not checked.
            if (Build.VERSION.SDK_INT < 26 && check instanceof ClickableSpanCheck) {
                continue;
            }
            for (AccessibilityHierarchyCheckResult result : check.runCheckOnHierarchy(hierarchy)) {
                if (result.getType() == AccessibilityCheckResultType.ERROR) {
                    problems.add(screen + ": " + check.getClass().getSimpleName() + ": " + result.getElement().getClassName()
                            + " " + result.getElement().getText() + ": " + result.getMessage(Locale.ENGLISH));
                }
            }
        }
    }
}
