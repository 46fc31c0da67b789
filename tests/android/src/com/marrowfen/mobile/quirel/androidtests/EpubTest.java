package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import android.app.AlertDialog;
import android.app.Dialog;
import android.os.SystemClock;
import android.text.Layout;
import android.text.Spanned;
import android.text.style.ImageSpan;
import android.view.MotionEvent;
import android.view.View;
import android.widget.ListView;
import android.widget.TextView;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;

/** The EPUB: its picture on the page, its note in a pop-up at a tap, its contents. */
@RunWith(RobolectricTestRunner.class)
public class EpubTest {
    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    public void showsThePictureAndTheNoteAndGoesToAChapterFromTheContents() {
        reader.start();
        reader.openBook("港灣");
        assertTrue(reader.pageText(), reader.pageText().startsWith("第一章　出港"));
        Layout page = reader.shownLayout();
        Spanned text = (Spanned) page.getText();
        ImageSpan[] pictures = text.getSpans(0, text.length(), ImageSpan.class);
        assertEquals("the chapter's picture", 1, pictures.length);
        assertTrue("the picture is drawn at its size or larger", pictures[0].getDrawable().getBounds().width() >= 240);

        tapOn(reader.page(), page, text.toString().indexOf('注'));
        Dialog note = reader.dialog();
        assertTrue(ReaderRule.views(note.getWindow().getDecorView(),
                v -> v instanceof TextView && ((TextView) v).getText().toString().contains("燈塔：港口入口處的白色石塔")).size() == 1);
        reader.press(note, "关闭");
        assertTrue(!note.isShowing());

        reader.menu("目录");
        AlertDialog contents = reader.alert();
        ListView list = contents.getListView();
        assertEquals(3, list.getCount());
        assertTrue(list.getItemAtPosition(0).toString().contains("▶"));
        assertTrue(list.getItemAtPosition(2).toString().endsWith("第三章　燈塔"));
        list.performItemClick(list.getChildAt(2), 2, 2);
        reader.await("the third chapter", () -> reader.pageText().startsWith("第三章　燈塔"));
        reader.await("the third chapter in the status line", () -> reader.status().endsWith("第三章　燈塔"));
    }

    /** A finger's tap on a character of the page. */
    static void tapOn(View pageView, Layout layout, int offset) {
        int line = layout.getLineForOffset(offset);
        float x = pageView.getPaddingLeft() + (layout.getPrimaryHorizontal(offset) + layout.getPrimaryHorizontal(offset + 1)) / 2;
        float y = pageView.getPaddingTop() + (layout.getLineTop(line) + layout.getLineBottom(line)) / 2f;
        long down = SystemClock.uptimeMillis();
        pageView.dispatchTouchEvent(MotionEvent.obtain(down, down, MotionEvent.ACTION_DOWN, x, y, 0));
        pageView.dispatchTouchEvent(MotionEvent.obtain(down, down + 50, MotionEvent.ACTION_UP, x, y, 0));
    }
}
