package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertTrue;

import android.app.Dialog;
import android.graphics.Bitmap;
import android.graphics.BitmapFactory;
import android.graphics.Canvas;
import android.os.StrictMode;
import android.view.View;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.annotation.Config;

/**
 * The app's screens drawn by the framework's native graphics, at a phone's and a tablet's size,
 * compared with the pictures kept in the repository (a few pixels may differ).
 * With -Dreader.pictures.update=true the pictures are written anew instead (update-pictures.sh).
 */
@RunWith(RobolectricTestRunner.class)
public class PicturesTest {
    private static final String PHONE = "zh-rCN-w360dp-h640dp-hdpi";
    private static final String TABLET = "zh-rCN-w800dp-h1280dp-mdpi";
    /** A channel may be this far off, and this share of the pixels further off. */
    private static final int CHANNEL_TOLERANCE = 48;
    private static final double PIXEL_TOLERANCE = 0.01;

    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    @Config(qualifiers = PHONE)
    public void phone() throws IOException {
        screens("phone");
    }

    @Test
    @Config(qualifiers = TABLET)
    public void tablet() throws IOException {
        screens("tablet");
    }

    private void screens(String device) throws IOException {
        reader.start();
        reader.await("the shelf", () -> reader.shelf() != null && reader.shelf().getCount() == 2);
        picture(device + "-shelf", reader.screen());
        reader.openBook("山居");
        picture(device + "-text", reader.screen());
        reader.back();
        reader.openBook("港灣");
        picture(device + "-epub", reader.screen());
        ShownPage shown = reader.shownPage();
        shown.tapOn(shown.text().indexOf('注'));
        Dialog note = reader.dialog();
        picture(device + "-note", note.getWindow().getDecorView());
        reader.press(note, "关闭");
        reader.menu("Aa");
        Dialog settings = reader.dialog();
        picture(device + "-settings", settings.getWindow().getDecorView());
        reader.press(settings, "夜间");
        reader.press(settings, "关闭");
        reader.quiet();
        picture(device + "-night", reader.screen());
    }

    private void picture(String name, View root) throws IOException {
        picture(reader, name, root);
    }

    /** Draws a view as the screen shows it and compares it with the kept picture of that name (or keeps it). */
    static void picture(ReaderRule reader, String name, View root) throws IOException {
        reader.settle();
        Bitmap shown = Bitmap.createBitmap(root.getWidth(), root.getHeight(), Bitmap.Config.ARGB_8888);
        root.draw(new Canvas(shown));
        File kept = new File(System.getProperty("reader.pictures"), name + ".png");
        // The test's own file work is no business of the app's StrictMode.
        StrictMode.ThreadPolicy policy = StrictMode.getThreadPolicy();
        StrictMode.setThreadPolicy(StrictMode.ThreadPolicy.LAX);
        Bitmap expected;
        try {
            if (Boolean.getBoolean("reader.pictures.update")) {
                try (OutputStream out = new FileOutputStream(kept)) {
                    shown.compress(Bitmap.CompressFormat.PNG, 100, out);
                }
                return;
            }
            expected = BitmapFactory.decodeFile(kept.getPath());
        } finally {
            StrictMode.setThreadPolicy(policy);
        }
        assertTrue(kept + " is missing: run tests/android/update-pictures.sh", expected != null);
        assertTrue(name + ": " + expected.getWidth() + "x" + expected.getHeight() + " kept, " + shown.getWidth() + "x"
                + shown.getHeight() + " drawn", expected.getWidth() == shown.getWidth() && expected.getHeight() == shown.getHeight());
        int[] drawn = pixels(shown);
        int[] wanted = pixels(expected);
        int off = 0;
        for (int i = 0; i < drawn.length; i++) {
            if (distance(drawn[i], wanted[i]) > CHANNEL_TOLERANCE) {
                off++;
            }
        }
        double share = off / (double) drawn.length;
        assertTrue(name + ": " + off + " pixels differ from " + kept, share <= PIXEL_TOLERANCE);
    }

    private static int[] pixels(Bitmap bitmap) {
        int[] pixels = new int[bitmap.getWidth() * bitmap.getHeight()];
        bitmap.getPixels(pixels, 0, bitmap.getWidth(), 0, 0, bitmap.getWidth(), bitmap.getHeight());
        return pixels;
    }

    private static int distance(int a, int b) {
        int most = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            most = Math.max(most, Math.abs((a >>> shift & 0xff) - (b >>> shift & 0xff)));
        }
        return most;
    }
}
