package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotSame;
import static org.junit.Assert.assertTrue;
import static org.junit.Assume.assumeTrue;

import android.app.Dialog;
import android.app.Notification;
import android.app.NotificationManager;
import android.content.Context;
import android.content.Intent;
import android.os.Build;
import android.text.Layout;
import android.text.Spanned;
import android.text.style.BackgroundColorSpan;
import android.view.KeyEvent;
import android.view.View;
import android.view.accessibility.AccessibilityNodeInfo;
import android.widget.CheckBox;
import android.widget.EditText;
import android.widget.ListView;
import android.widget.ScrollView;
import android.widget.TextView;
import com.marrowfen.mobile.quirel.quirelsample.ReadAloudService;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.Robolectric;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.RuntimeEnvironment;
import org.robolectric.android.controller.ServiceController;
import org.robolectric.annotation.Config;
import org.robolectric.shadow.api.Shadow;
import org.robolectric.shadows.ShadowApplication;
import org.robolectric.shadows.ShadowLooper;
import org.robolectric.shadows.ShadowNotificationManager;
import org.robolectric.shadows.ShadowPendingIntent;
import org.robolectric.shadows.ShadowService;
import org.robolectric.shadows.ShadowTextToSpeech;
import org.robolectric.util.ReflectionHelpers;

/**
 * The About entry, a search and the About dialog through rotation and the process's death, a
 * screen reader's view of a page (its text and its page turns), two pages side by side, scrolling
 * on through the whole book, reading aloud in its service, and selecting text: the handles on a
 * page, and the sentence and its highlight in scrolling.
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
        openScrolling();
        assertTrue(!reader.scrollingText().contains("归途终篇"));
        ScrollView scroll = (ScrollView) ReaderRule.views(reader.screen(), v -> v instanceof ScrollView && v.isShown()
                && v.getClass().getSimpleName().equals("BookScrollView")).get(0);
        reader.await("the next chapter's end, scrolling on", () -> {
            scroll.scrollTo(0, scroll.getChildAt(0).getHeight());
            return reader.scrollingText().contains("归途终篇");
        });
        assertTrue(reader.scrollingText().contains("第一章"));
    }

    @Test
    public void readingAloudGoesOnInAServiceWhoseNotificationPausesAndStopsItAndTheTimerEndsIt() {
        reader.start();
        reader.openBook("山居");
        reader.await("the chapter in the status line", () -> reader.status().contains("第一章　山居"));
        ServiceController<ReadAloudService> service = startReadingAloud();
        Notification shown = shadow(service).getLastForegroundNotification();
        assertEquals("山居", shown.extras.getCharSequence(Notification.EXTRA_TITLE).toString());
        assertEquals("第一章　山居", shown.extras.getCharSequence(Notification.EXTRA_TEXT).toString());
        assertEquals(List.of("暂停朗读", "停止朗读"), titles(shown));

        service.get().onStartCommand(actionIntent(shown, "暂停朗读"), 0, 2);
        assertTrue(speech().isStopped());
        Notification paused = lastNotification(service.get());
        assertEquals(List.of("继续朗读", "停止朗读"), titles(paused));
        reader.menu("朗读");
        assertEquals("继续朗读", reader.alert().getListView().getItemAtPosition(0).toString());
        reader.alert().dismiss();

        service.get().onStartCommand(actionIntent(paused, "停止朗读"), 0, 3);
        assertTrue(shadow(service).isStoppedBySelf());
        assertTrue(shadow(service).isForegroundStopped());
        assertTrue(speech().isShutdown());

        // Stopped, reading starts anew; its sleep timer ends it, and the service with it.
        ServiceController<ReadAloudService> again = startReadingAloud();
        reader.menu("朗读");
        ListView choices = reader.alert().getListView();
        assertEquals("15 分钟后停止", choices.getItemAtPosition(2).toString());
        choices.performItemClick(choices.getChildAt(2), 2, 2);
        ShadowLooper.idleMainLooper(14, TimeUnit.MINUTES);
        assertTrue(!shadow(again).isStoppedBySelf());
        ShadowLooper.idleMainLooper(2, TimeUnit.MINUTES);
        assertTrue(shadow(again).isStoppedBySelf());
        assertTrue(speech().isShutdown());
    }

    @Test
    public void aLongPressSelectsTheSentenceWhoseHandlesMoveItWhileTheActionsFollow() {
        // Below level 26 the stand-in text measure gives characters no width: none has a place to press on.
        assumeTrue(Build.VERSION.SDK_INT >= 26);
        reader.start();
        reader.openBook("山居");
        ShownPage page = reader.shownPage();
        String text = page.text();
        int pressed = text.indexOf("雾气");
        int start = text.lastIndexOf("清晨", pressed);
        int end = text.indexOf("。", pressed);
        page.longPressOn(pressed);
        Dialog panel = reader.dialog();
        awaitTitle(panel, "清晨推窗，雾气从竹林间慢慢散开，远处传来几声鸟鸣。");
        // The page stays free to touch: the handles move the ends a character at a time.
        page.dragHandle(false, end, text.indexOf("散", pressed));
        awaitTitle(panel, "清晨推窗，雾气从竹林间慢慢散");
        page.dragHandle(true, start, start + 2);
        awaitTitle(panel, "推窗，雾气从竹林间慢慢散");

        // A tap beside the selection ends it, and turns no page.
        String shown = reader.pageText();
        PagingTest.tap(reader.page(), 0.9f, 0.9f);
        reader.await("the panel closed", () -> !panel.isShowing());
        reader.settle();
        assertEquals(shown, reader.pageText());
        float[] handle = ReflectionHelpers.callInstanceMethod(reader.page(), "handleCentre",
                ReflectionHelpers.ClassParameter.from(boolean.class, true));
        assertTrue("no handles without a selection", handle == null);
    }

    @Test
    public void inScrollingALongPressSelectsTheSentenceAndItsHighlightIsPainted() {
        // The stand-in layout of levels 19 to 23 lays the scrolling text out with no lines to press on.
        assumeTrue(Build.VERSION.SDK_INT >= 26);
        openScrolling();
        TextView text = (TextView) ReaderRule.views(reader.screen(), v -> v instanceof TextView && v.isShown()
                && ((TextView) v).getText().toString().startsWith("第一章")).get(0);
        String shown = text.getText().toString();
        int pressed = shown.indexOf("雾气");
        Layout layout = text.getLayout();
        int line = layout.getLineForOffset(pressed);
        float x = text.getTotalPaddingLeft() + layout.getPrimaryHorizontal(pressed) + 2;
        float y = text.getTotalPaddingTop() + (layout.getLineTop(line) + layout.getLineBottom(line)) / 2f;
        Finger.longPress(text, x, y);
        String sentence = "清晨推窗，雾气从竹林间慢慢散开，远处传来几声鸟鸣。";
        Dialog panel = reader.dialog();
        awaitTitle(panel, sentence);

        reader.press(panel, "划线");
        ListView colours = reader.alert().getListView();
        colours.performItemClick(colours.getChildAt(0), 0, 0);
        int start = shown.lastIndexOf("清晨", pressed);
        reader.await("the highlight painted on the scrolling text", () -> {
            Spanned painted = (Spanned) text.getText();
            for (BackgroundColorSpan mark : painted.getSpans(0, painted.length(), BackgroundColorSpan.class)) {
                if (painted.getSpanStart(mark) == start && painted.getSpanEnd(mark) == start + sentence.length()
                        && mark.getBackgroundColor() == 0x66FFD54F) {
                    return true;
                }
            }
            return false;
        });
    }

    /** The first book, read scrolling from its start. */
    private void openScrolling() {
        reader.start();
        reader.openBook("山居");
        reader.menu("Aa");
        Dialog settings = reader.dialog();
        reader.press(settings, "滚动");
        reader.press(settings, "关闭");
        reader.await("scrolling", () -> reader.page() == null && reader.scrollingText().startsWith("第一章"));
    }

    private void awaitTitle(Dialog panel, String title) {
        reader.await("the panel titled " + title, () -> !ReaderRule.views(panel.getWindow().getDecorView(),
                v -> v instanceof TextView && ((TextView) v).getText().toString().equals(title)).isEmpty());
    }

    /** Starts reading aloud from the menu, and the service that the reader asked for, as the system would. */
    private ServiceController<ReadAloudService> startReadingAloud() {
        reader.menu("朗读");
        ShadowApplication application = Shadow.extract(RuntimeEnvironment.getApplication());
        Intent asked = application.getNextStartedService();
        assertEquals(ReadAloudService.class.getName(), asked.getComponent().getClassName());
        return Robolectric.buildService(ReadAloudService.class, asked).create().startCommand(0, 1);
    }

    private static ShadowService shadow(ServiceController<ReadAloudService> service) {
        return Shadow.extract(service.get());
    }

    private static ShadowTextToSpeech speech() {
        return Shadow.extract(ShadowTextToSpeech.getLastTextToSpeechInstance());
    }

    private static Notification lastNotification(ReadAloudService service) {
        NotificationManager manager = (NotificationManager) service.getSystemService(Context.NOTIFICATION_SERVICE);
        ShadowNotificationManager shadow = Shadow.extract(manager);
        return shadow.getNotification(1);
    }

    private static List<String> titles(Notification notification) {
        List<String> titles = new ArrayList<>();
        for (Notification.Action action : notification.actions) {
            titles.add(action.title.toString());
        }
        return titles;
    }

    private static Intent actionIntent(Notification notification, String title) {
        for (Notification.Action action : notification.actions) {
            if (action.title.toString().equals(title)) {
                ShadowPendingIntent pending = Shadow.extract(action.actionIntent);
                return pending.getSavedIntent();
            }
        }
        throw new AssertionError("no action " + title);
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
