package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import android.view.KeyEvent;
import android.view.View;
import java.util.ArrayList;
import java.util.List;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;

/** Turning the pages of the text book both ways, by key and by touch, across its chapters. */
@RunWith(RobolectricTestRunner.class)
public class PagingTest {
    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    public void turnsForwardIntoTheNextChapterAndBackToTheStart() {
        reader.start();
        reader.openBook("山居");
        List<String> pages = new ArrayList<>();
        pages.add(reader.pageText());
        while (!pages.get(pages.size() - 1).startsWith("第二章　归途")) {
            assertTrue("the first chapter never ended: " + pages.size(), pages.size() < 60);
            pages.add(reader.turn(true));
        }
        assertTrue("a chapter of this size takes several pages: " + pages.size(), pages.size() >= 3);
        String nextChapter = pages.get(pages.size() - 1);
        assertTrue(pages.get(pages.size() - 2).trim().endsWith("山居终篇。"));

        // A page turned back to ends where the page turned from begins, wherever pages were cut.
        assertTrue(reader.turn(false).trim().endsWith("山居终篇。"));
        assertEquals(nextChapter, reader.turn(true));
        int turns = 0;
        while (!reader.pageText().startsWith("第一章　山居")) {
            assertTrue("turning back never reached the start", ++turns <= pages.size() + 1);
            reader.turn(false);
        }
        String first = reader.pageText();
        // The first chapter's pages as turned through: the status line counts as many.
        String chapterPages = "  \u00B7  第一章　山居  \u00B7  1 / " + (pages.size() - 1) + "  \u00B7  ";
        reader.await("page 1 of " + (pages.size() - 1), () -> reader.status().contains(chapterPages));
        reader.key(KeyEvent.KEYCODE_PAGE_UP);
        reader.settle();
        assertEquals("there is no page before the first", first, reader.pageText());

        // Taps on the right and left thirds turn forward and back.
        tap(reader.page(), 0.9f);
        reader.await("the next page after a tap on the right", () -> reader.pageText().equals(pages.get(1)));
        assertTrue(reader.status(), reader.status().contains("  \u00B7  2 / " + (pages.size() - 1) + "  \u00B7  "));
        tap(reader.page(), 0.1f);
        reader.await("a page before after a tap on the left", () -> !reader.pageText().equals(pages.get(1)));
    }

    /** A finger's tap at a fraction of the page's width, half way down. */
    static void tap(View view, float across) {
        tap(view, across, 0.5f);
    }

    /** A finger's tap at fractions of the page's width and height. */
    static void tap(View view, float across, float downward) {
        float x = view.getWidth() * across;
        float y = view.getHeight() * downward;
        Finger.tap(view, x, y);
    }
}
