package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import android.app.AlertDialog;
import android.graphics.Bitmap;
import android.graphics.Canvas;
import android.graphics.Color;
import android.view.View;
import android.widget.ListView;
import java.io.IOException;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;

/**
 * Chinese text as it is printed, drawn by the framework's native graphics and measured on the
 * pixels drawn: punctuation that Chinese and Latin fonts share (a continuous two-em dash,
 * ellipsis dots centred on the em box, full-width quotes; Latin glyphs in Latin text), and a
 * text book's chapter heading (larger and centred).
 */
@RunWith(RobolectricTestRunner.class)
public class PunctuationTest {
    /** Darker than this is ink; the page's backgrounds are all lighter in the default theme. */
    private static final int INK = 110;

    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    public void sharedPunctuationOfChineseTextIsSetAsChinesePrintSetsIt() throws IOException {
        ShownPage page = secondChapter();
        String text = page.text();
        float em = page.textSize();
        Bitmap drawn = draw(reader.page());

        int dash = text.indexOf("——");
        float[] dashStart = page.box(dash);
        float[] dashEnd = page.box(dash + 1);
        int[] inked = inkedColumns(drawn, dashStart[0], dashEnd[1], dashStart[2], dashStart[3]);
        assertEquals("the dash is drawn two em long", 2 * em, inked[1], 0.05f * em);
        assertEquals("the dash has no gap", 0, inked[2]);

        // Heights above each one's baseline: the two may stand on different lines.
        float[] dotsBox = page.box(text.indexOf("……"));
        float[] oneBox = page.box(text.indexOf('一'));
        float dots = dotsBox[4] - inkMiddle(drawn, dotsBox);
        float ideograph = oneBox[4] - inkMiddle(drawn, oneBox);
        assertEquals("the ellipsis dots stand at the middle of the em box, as 一 does", ideograph, dots, 0.1f * em);

        float[] chineseQuote = page.box(text.indexOf('“'));
        assertTrue("a quote in Chinese text is full-width", chineseQuote[1] - chineseQuote[0] >= 0.9f * em);
        int latin = text.indexOf("“yes");
        float[] latinQuote = page.box(latin);
        assertTrue("a quote in Latin text keeps its Latin width", latinQuote[1] - latinQuote[0] < 0.6f * em);
        float[] latinEllipsis = page.box(text.indexOf('…', latin));
        assertTrue("an ellipsis in Latin text sits on the baseline",
                inkMiddle(drawn, latinEllipsis) > latinEllipsis[4] - 0.2f * em);

        PicturesTest.picture(reader, "phone-punctuation", reader.screen());
    }

    @Test
    public void aTextBooksChapterHeadingIsSetLargerAndCentred() {
        ShownPage page = secondChapter();
        String text = page.text();
        float[] heading = page.box(0);
        float[] body = page.box(text.indexOf('他'));
        float[] headingEnd = page.box(text.indexOf('途'));
        float room = reader.page().getWidth() - reader.page().getPaddingLeft() - reader.page().getPaddingRight();
        float centre = reader.page().getPaddingLeft() + room / 2;
        assertEquals("the heading is centred", centre, (heading[0] + headingEnd[1]) / 2, 0.1f * page.textSize());
        assertTrue("the heading is larger than the text", heading[3] - heading[2] > 1.2f * (body[3] - body[2]));
    }

    /** The second chapter of the text book, gone to through the contents. */
    private ShownPage secondChapter() {
        reader.start();
        reader.openBook("山居");
        reader.menu("目录");
        AlertDialog contents = reader.alert();
        ListView list = (ListView) ReaderRule.views(contents.getWindow().getDecorView(), v -> v instanceof ListView).get(0);
        reader.await("both chapters in the contents", () -> list.getCount() == 2);
        list.performItemClick(list.getChildAt(1), 1, 1);
        reader.await("the second chapter", () -> reader.pageText().startsWith("第二章　归途"));
        reader.settle();
        return reader.shownPage();
    }

    private static Bitmap draw(View view) {
        Bitmap shown = Bitmap.createBitmap(view.getWidth(), view.getHeight(), Bitmap.Config.ARGB_8888);
        Canvas canvas = new Canvas(shown);
        // The page's background is its screen's: the page itself draws only the text.
        canvas.drawColor(Color.WHITE);
        view.draw(canvas);
        return shown;
    }

    private static boolean ink(Bitmap drawn, int x, int y) {
        int pixel = drawn.getPixel(x, y);
        return (Color.red(pixel) + Color.green(pixel) + Color.blue(pixel)) / 3 < INK;
    }

    /**
     * Over [left, right) and [top, bottom): the columns looked at, the columns from the first
     * inked one to the last, and the longest run of blank columns between them.
     */
    private static int[] inkedColumns(Bitmap drawn, float left, float right, float top, float bottom) {
        int first = -1;
        int last = -1;
        int gap = 0;
        int blank = 0;
        for (int x = Math.round(left); x < Math.round(right); x++) {
            boolean inked = false;
            for (int y = Math.round(top); y < Math.round(bottom) && !inked; y++) {
                inked = ink(drawn, x, y);
            }
            if (inked) {
                if (first >= 0) {
                    gap = Math.max(gap, blank);
                }
                first = first < 0 ? x : first;
                last = x;
                blank = 0;
            } else {
                blank++;
            }
        }
        return new int[] {Math.round(right) - Math.round(left), first < 0 ? 0 : last - first + 1, gap};
    }

    /** The middle, from top to bottom, of the ink in a character's box. */
    private static float inkMiddle(Bitmap drawn, float[] box) {
        int top = -1;
        int bottom = -1;
        for (int y = Math.round(box[2]); y < Math.round(box[3]); y++) {
            for (int x = Math.round(box[0]); x < Math.round(box[1]); x++) {
                if (ink(drawn, x, y)) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        assertTrue("the character is drawn", top >= 0);
        return (top + bottom) / 2f;
    }
}
