package com.marrowfen.mobile.quirel.androidtests;

import android.os.SystemClock;
import android.text.TextPaint;
import android.view.MotionEvent;
import android.view.View;
import java.util.List;
import org.robolectric.util.ReflectionHelpers;

/**
 * The page that the reader's page view draws, as its own composer laid it out: its text, the
 * size of its type, and where on the view a character stands. Read through the app's own fields,
 * since the page is composed by the app and not by the framework's text layout.
 */
final class ShownPage {
    /** The character that stands for a picture in the page's text. */
    static final char PICTURE = '\uFFFC';

    private final View view;
    private final Object composed;
    private final Object painter;

    ShownPage(View pageView) {
        view = pageView;
        Object page = ReflectionHelpers.callInstanceMethod(pageView, "page");
        composed = ReflectionHelpers.getField(page, "lines");
        painter = ReflectionHelpers.getField(page, "painter");
    }

    /** The text the page was composed from (the page shows it up to {@link #end()}). */
    String text() {
        Object runs = ReflectionHelpers.getField(composed, "runs");
        Object styled = ReflectionHelpers.callInstanceMethod(runs, "text");
        return ReflectionHelpers.callInstanceMethod(styled, "text");
    }

    int end() {
        return ReflectionHelpers.<Integer>getField(composed, "end");
    }

    float textSize() {
        TextPaint base = ReflectionHelpers.getField(painter, "base");
        return base.getTextSize();
    }

    /** A finger's tap on a character of the page. */
    void tapOn(int offset) {
        List<?> lines = ReflectionHelpers.getField(composed, "lines");
        for (Object line : lines) {
            int start = ReflectionHelpers.<Integer>getField(line, "start");
            int lineEnd = ReflectionHelpers.<Integer>getField(line, "end");
            if (offset >= start && offset < lineEnd) {
                float[] along = ReflectionHelpers.getField(line, "x");
                float right = offset + 1 < lineEnd ? along[offset + 1 - start] : ReflectionHelpers.<Float>getField(line, "right");
                float x = view.getPaddingLeft() + (along[offset - start] + right) / 2;
                float y = view.getPaddingTop()
                        + (ReflectionHelpers.<Float>getField(line, "top") + ReflectionHelpers.<Float>getField(line, "bottom")) / 2;
                long down = SystemClock.uptimeMillis();
                view.dispatchTouchEvent(MotionEvent.obtain(down, down, MotionEvent.ACTION_DOWN, x, y, 0));
                view.dispatchTouchEvent(MotionEvent.obtain(down, down + 50, MotionEvent.ACTION_UP, x, y, 0));
                return;
            }
        }
        throw new AssertionError("character " + offset + " is not on the page");
    }
}
