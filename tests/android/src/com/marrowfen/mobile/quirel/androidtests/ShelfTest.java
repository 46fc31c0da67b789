package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import android.widget.ListView;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;

/** The book list: what it shows, opening a book from it, and Back on it. */
@RunWith(RobolectricTestRunner.class)
public class ShelfTest {
    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    public void listsTheBooksAndOpensOneAndBackReturnsAndLeaves() {
        reader.start();
        reader.await("the shelf", () -> reader.shelf() != null && reader.shelf().getCount() == 2);
        ListView shelf = reader.shelf();
        assertEquals("山居\n陈远  2023-05-01", shelf.getItemAtPosition(0));
        assertEquals("港灣\n林海  2024-02-15", shelf.getItemAtPosition(1));

        reader.openBook("山居");
        assertTrue(reader.pageText(), reader.pageText().startsWith("第一章　山居"));
        // Once the book is indexed, the share read follows the chapter.
        reader.await("the chapter and the share read in the status line",
                () -> reader.status().matches("山居  \u00B7  第一章　山居(  \u00B7  [0-9]+ / [0-9]+)?  \u00B7  [0-9]+\\.[0-9]%"));

        reader.back();
        reader.await("the shelf again", () -> reader.shelf() != null && reader.page() == null);
        reader.back();
        assertTrue("Back on the shelf leaves the app", reader.activity().isFinishing());
    }
}
