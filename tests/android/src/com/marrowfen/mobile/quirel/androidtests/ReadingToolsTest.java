package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotSame;
import static org.junit.Assert.assertTrue;
import static org.junit.Assume.assumeTrue;

import android.app.Dialog;
import android.os.Build;
import android.view.KeyEvent;
import android.view.View;
import android.view.accessibility.AccessibilityNodeInfo;
import android.widget.CheckBox;
import android.widget.EditText;
import android.widget.ListView;
import android.widget.ScrollView;
import android.widget.TextView;
import java.util.List;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.annotation.Config;

/**
 * The About entry, a search and the About dialog through rotation and the process's death, a
 * screen reader's view of a page (its text and its page turns), two pages side by side, and
 * scrolling on through the whole book.
 */
@RunWith(RobolectricTestRunner.class)
public class ReadingToolsTest {
    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    public void theAboutEntryNamesTheBooksAndThePrivacyStatementAndSurvivesRotation() {
        reader.start();
        reader.await("the shelf", () -> reader.shelf() != null && reader.shelf().getCount() == 2);
        ReaderRule.button(reader.screen(), "关于本应用").performClick();
        String about = aboutText(reader.dialog());
        assertTrue(about, about.startsWith("山居与港灣\n"));
        assertTrue(about, about.contains("\u2022 山居 \u2014 陈远\n\u2022 港灣 \u2014 林海"));
        assertTrue(about, about.endsWith("隐私政策\n本应用不收集任何个人信息，也不向任何地方发送数据：阅读位置、书签、划线和笔记只保存在本机。"));

        Dialog before = reader.dialog();
        reader.rotate();
        reader.await("the About dialog again", () -> reader.dialog() != before);
        assertEquals(about, aboutText(reader.dialog()));
    }

    @Test
    public void aSearchAndItsResultsComeBackAfterRotationAndProcessDeath() {
        reader.start();
        reader.openBook("山居");
        reader.menu("搜索");
        Dialog search = reader.dialog();
        phraseOf(search).setText("归途终篇");
        reader.press(search, "搜索");
        reader.await("the result", () -> resultsOf(search).getCount() == 1);

        reader.rotate();
        reader.await("the search again", () -> reader.dialog() != search);
        Dialog again = reader.dialog();
        assertEquals("归途终篇", phraseOf(again).getText().toString());
        reader.await("its result again", () -> resultsOf(again).getCount() == 1);

        reader.killAndRestore();
        reader.await("the search after the process's death", () -> reader.dialog() != again);
        Dialog restored = reader.dialog();
        assertNotSame(again, restored);
        reader.await("its result once more", () -> resultsOf(restored).getCount() == 1);
    }

    @SuppressWarnings("deprecation") // the action list came at level 21; the bits tell on every level
    @Test
    public void aScreenReaderHearsThePageAndTurnsIt() {
        reader.start();
        reader.openBook("山居");
        AccessibilityNodeInfo page = reader.page().createAccessibilityNodeInfo();
        String first = reader.pageText();
        assertEquals(first, page.getContentDescription().toString());
        assertTrue(page.isScrollable());
        assertTrue((page.getActions() & AccessibilityNodeInfo.ACTION_SCROLL_FORWARD) != 0);
        assertTrue(reader.page().performAccessibilityAction(AccessibilityNodeInfo.ACTION_SCROLL_FORWARD, null));
        reader.await("the next page", () -> !reader.pageText().isEmpty() && !reader.pageText().equals(first));
        reader.page().performAccessibilityAction(AccessibilityNodeInfo.ACTION_SCROLL_BACKWARD, null);
        reader.await("the first page again", () -> reader.pageText().equals(first));
    }

    @Test
    @Config(qualifiers = "zh-rCN-w1280dp-h800dp-land-mdpi")
    public void twoPagesSideBySideTurnTogether() {
        reader.start();
        reader.openBook("山居");
        reader.menu("Aa");
        Dialog settings = reader.dialog();
        ReaderRule.views(settings.getWindow().getDecorView(),
                v -> v instanceof CheckBox && ((CheckBox) v).getText().toString().equals("横屏时双页并排")).get(0).performClick();
        reader.press(settings, "关闭");
        reader.await("two pages", () -> pages().size() == 2 && !text(pages().get(1)).isEmpty());
        String left = text(pages().get(0));
        String right = text(pages().get(1));
        assertTrue(left + " | " + right, !left.equals(right));
        reader.key(KeyEvent.KEYCODE_PAGE_DOWN);
        reader.await("the next two pages", () -> !text(pages().get(0)).equals(left) && !text(pages().get(0)).equals(right));
        reader.key(KeyEvent.KEYCODE_PAGE_UP);
        reader.await("the first two again", () -> text(pages().get(0)).equals(left) && text(pages().get(1)).equals(right));
    }

    @Test
    public void scrollingGoesOnIntoTheNextChapter() {
        // The stand-in layout of levels 19 to 23 gives the scrolling text no height to scroll through.
        assumeTrue(Build.VERSION.SDK_INT >= 26);
        reader.start();
        reader.openBook("山居");
        reader.menu("Aa");
        Dialog settings = reader.dialog();
        reader.press(settings, "滚动");
        reader.press(settings, "关闭");
        reader.await("scrolling", () -> reader.page() == null && reader.scrollingText().startsWith("第一章"));
        assertTrue(!reader.scrollingText().contains("归途终篇"));
        ScrollView scroll = (ScrollView) ReaderRule.views(reader.screen(), v -> v instanceof ScrollView && v.isShown()
                && v.getClass().getSimpleName().equals("BookScrollView")).get(0);
        reader.await("the next chapter's end, scrolling on", () -> {
            scroll.scrollTo(0, scroll.getChildAt(0).getHeight());
            return reader.scrollingText().contains("归途终篇");
        });
        assertTrue(reader.scrollingText().contains("第一章"));
    }

    private List<View> pages() {
        return ReaderRule.views(reader.screen(), v -> v.getClass().getSimpleName().equals("PageView") && v.isShown());
    }

    private static String text(View page) {
        CharSequence text = page.getContentDescription();
        return text == null ? "" : text.toString();
    }

    private static String aboutText(Dialog about) {
        List<View> texts = ReaderRule.views(about.getWindow().getDecorView(),
                v -> v instanceof TextView && ((TextView) v).getText().toString().contains("隐私政策"));
        return ((TextView) texts.get(0)).getText().toString();
    }

    private static EditText phraseOf(Dialog search) {
        return (EditText) ReaderRule.views(search.getWindow().getDecorView(), v -> v instanceof EditText).get(0);
    }

    private static ListView resultsOf(Dialog search) {
        return (ListView) ReaderRule.views(search.getWindow().getDecorView(), v -> v instanceof ListView).get(0);
    }
}
