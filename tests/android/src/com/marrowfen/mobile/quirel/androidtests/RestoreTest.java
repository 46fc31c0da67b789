package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotSame;
import static org.junit.Assert.assertTrue;

import android.content.res.Configuration;
import com.marrowfen.mobile.quirel.quirelsample.ReaderActivity;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;

/** The place read survives rotation, the process being killed, and the app being started anew. */
@RunWith(RobolectricTestRunner.class)
public class RestoreTest {
    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    public void rotationAndProcessDeathAndRestartReturnToThePlace() {
        reader.start();
        reader.openBook("山居");
        reader.turn(true);
        String opening = firstWords(reader.turn(true));

        ReaderActivity before = reader.activity();
        ReaderActivity turned = reader.rotate();
        assertNotSame(before, turned);
        assertEquals(Configuration.ORIENTATION_LANDSCAPE, turned.getResources().getConfiguration().orientation);
        reader.await("the page after rotation", () -> reader.pageText().startsWith(opening));
        reader.rotate();
        reader.await("the page after rotating back", () -> reader.pageText().startsWith(opening));

        reader.killAndRestore();
        reader.await("the page after the process was killed", () -> reader.pageText().startsWith(opening));

        reader.activity().finish();
        reader.start();
        reader.await("the last book at its page when the app starts again", () -> reader.pageText().startsWith(opening));
        assertTrue(reader.status().startsWith("山居"));
    }

    private static String firstWords(String page) {
        return page.substring(0, Math.min(24, page.length()));
    }
}
