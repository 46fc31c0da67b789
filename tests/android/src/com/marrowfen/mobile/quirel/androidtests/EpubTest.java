package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import android.app.AlertDialog;
import android.app.Dialog;
import android.os.Build;
import android.widget.EditText;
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
        ShownPage page = reader.shownPage();
        String text = page.text();
        int picture = text.indexOf(ShownPage.PICTURE);
        assertTrue("the chapter's picture is on the page", picture >= 0 && picture < page.end());

        // Below level 26 the framework's text measurement is a stand-in that gives characters no
        // width, so no character has a place of its own to tap.
        if (Build.VERSION.SDK_INT >= 26) {
            page.tapOn(text.indexOf('注'));
            Dialog note = reader.dialog();
            assertTrue(ReaderRule.views(note.getWindow().getDecorView(),
                    v -> v instanceof TextView && ((TextView) v).getText().toString().contains("燈塔：港口入口處的白色石塔")).size() == 1);
            reader.press(note, "关闭");
            assertTrue(!note.isShowing());
        }

        reader.menu("目录");
        AlertDialog contents = reader.alert();
        // The list is the dialog's own view: it fills with the headings as they are found.
        ListView list = (ListView) ReaderRule.views(contents.getWindow().getDecorView(), v -> v instanceof ListView).get(0);
        reader.await("the three chapters in the contents", () -> list.getCount() == 3);
        assertTrue(list.getItemAtPosition(0).toString().contains("▶"));
        assertTrue(list.getItemAtPosition(2).toString().endsWith("第三章　燈塔"));
        EditText filter = (EditText) ReaderRule.views(contents.getWindow().getDecorView(), v -> v instanceof EditText).get(0);
        filter.setText("燈塔");
        reader.await("the chapters the filter lets through", () -> list.getCount() == 1);
        assertTrue(list.getItemAtPosition(0).toString().endsWith("第三章　燈塔"));
        list.performItemClick(list.getChildAt(0), 0, 0);
        reader.await("the third chapter", () -> reader.pageText().startsWith("第三章　燈塔"));
        reader.await("the third chapter in the status line", () -> reader.status().contains("  \u00B7  第三章　燈塔"));
    }
}
