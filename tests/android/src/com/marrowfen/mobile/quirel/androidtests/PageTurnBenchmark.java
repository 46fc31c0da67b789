package com.marrowfen.mobile.quirel.androidtests;

import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;

/**
 * Times, through the framework's own layout and drawing, the first page of each book from the tap
 * on the shelf and page turns forward and back; prints, asserts nothing (bench/reader-books.sh).
 */
@RunWith(RobolectricTestRunner.class)
public class PageTurnBenchmark {
    private static final int TURNS = 5;

    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    public void time() {
        reader.start();
        for (String book : new String[] {"山居", "港灣"}) {
            long start = System.nanoTime();
            reader.openBook(book);
            long first = System.nanoTime() - start;
            long forward = turns(true);
            long back = turns(false);
            System.out.printf("framework %s: first page %.1f ms, turn forward %.1f ms, turn back %.1f ms (%d turns each)%n",
                    book, first / 1e6, forward / 1e6 / TURNS, back / 1e6 / TURNS, TURNS);
            reader.back();
            reader.await("the shelf", () -> reader.page() == null);
        }
    }

    /** Nanoseconds for TURNS turns, each until the page is laid out and drawn. */
    private long turns(boolean forward) {
        long start = System.nanoTime();
        for (int i = 0; i < TURNS; i++) {
            reader.turn(forward);
            reader.page().draw(new android.graphics.Canvas(android.graphics.Bitmap.createBitmap(
                    reader.page().getWidth(), reader.page().getHeight(), android.graphics.Bitmap.Config.ARGB_8888)));
        }
        return System.nanoTime() - start;
    }
}
