package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotEquals;
import static org.junit.Assert.assertTrue;

import android.app.Dialog;
import android.view.KeyEvent;
import android.view.View;
import java.util.HashSet;
import java.util.Set;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;

/** The settings: each theme, a bigger font and scrolling, each shown at once at the same place. */
@RunWith(RobolectricTestRunner.class)
public class SettingsTest {
    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    public void themesAndFontSizeAndScrollingKeepThePlace() {
        reader.start();
        reader.openBook("山居");
        String page = reader.turn(true);
        String opening = page.substring(0, 12);

        Set<Integer> colours = new HashSet<>();
        for (String theme : new String[] {"白天", "护眼", "夜间"}) {
            final int before = reader.statusLine().getCurrentTextColor();
            reader.menu("Aa");
            Dialog settings = reader.dialog();
            reader.press(settings, theme);
            reader.press(settings, "关闭");
            reader.quiet();
            assertTrue(theme, reader.pageText().startsWith(opening));
            // The first theme may be the one shown already; each later one must change the colours.
            if (!colours.isEmpty()) {
                assertNotEquals(theme, before, reader.statusLine().getCurrentTextColor());
            }
            colours.add(reader.statusLine().getCurrentTextColor());
        }
        assertEquals("each theme has its own text colour", 3, colours.size());

        float size = reader.shownPage().textSize();
        reader.menu("Aa");
        Dialog settings = reader.dialog();
        reader.press(settings, "+");
        reader.press(settings, "+");
        reader.press(settings, "关闭");
        reader.await("the page in the bigger font", () -> reader.pageText().startsWith(opening)
                && reader.shownPage().textSize() > size);

        reader.menu("Aa");
        settings = reader.dialog();
        reader.press(settings, "滚动");
        reader.press(settings, "关闭");
        // Text before the place may join its line: the place is in the first line in sight.
        reader.await("the scrolling text from the place", () -> reader.page() == null
                && reader.scrollingTextInSight().substring(0, Math.min(60, reader.scrollingTextInSight().length())).contains(opening));
        reader.menu("Aa");
        settings = reader.dialog();
        reader.press(settings, "翻页");
        reader.press(settings, "关闭");
        reader.await("pages again", () -> reader.pageText().startsWith(opening));
        assertNotEquals("", reader.status());
    }

    @Test
    public void tapZonesTurnAndOpenTheMenuWhereTheReaderChose() {
        reader.start();
        reader.openBook("山居");
        String first = reader.pageText();
        reader.menu("Aa");
        Dialog settings = reader.dialog();
        reader.press(settings, "点按左右两侧都翻到下一页");
        View corner = ReaderRule.views(settings.getWindow().getDecorView(),
                v -> "点按区域 1\u00D71: 下一页".equals(String.valueOf(v.getContentDescription()))).get(0);
        // A tap on a cell gives it the next action: the top left corner opens the menu.
        corner.performClick();
        assertEquals("点按区域 1\u00D71: 菜单", corner.getContentDescription().toString());
        reader.press(settings, "关闭");
        reader.quiet();
        assertEquals(first, reader.pageText());

        PagingTest.tap(reader.page(), 0.1f, 0.5f);
        reader.await("the next page after a tap on the left", () -> !reader.pageText().isEmpty() && !reader.pageText().equals(first));
        assertEquals(null, ReaderRule.button(reader.screen(), "目录"));
        PagingTest.tap(reader.page(), 0.1f, 0.1f);
        reader.await("the menu after a tap in the top left corner", () -> ReaderRule.button(reader.screen(), "目录") != null);
    }

    @Test
    public void aTurnAskedWhileAChangeOfSettingsIsLaidOutShowsInTheNewLayout() {
        reader.start();
        reader.openBook("山居");
        String opening = reader.pageText().substring(0, 12);
        float size = reader.shownPage().textSize();
        reader.menu("Aa");
        Dialog settings = reader.dialog();
        // The bigger font lays the reader out anew; the key comes before that is done, while
        // the old layout still shows, and nothing runs on the UI thread between the two.
        ReaderRule.button(settings.getWindow().getDecorView(), "+").performClick();
        reader.key(KeyEvent.KEYCODE_PAGE_DOWN);
        reader.press(settings, "关闭");
        reader.quiet();
        assertTrue(reader.shownPage().textSize() > size);
        assertFalse("the turn was dropped with the old layout", reader.pageText().startsWith(opening));
    }
}
