package com.marrowfen.mobile.quirel.androidtests;

import android.text.TextPaint;
import android.view.View;
import java.util.List;
import org.robolectric.util.ReflectionHelpers;
import org.robolectric.util.ReflectionHelpers.ClassParameter;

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
        float[] at = pointOf(offset);
        Finger.tap(view, at[0], at[1]);
    }

    /** A finger held on a character until the press is a long one, then lifted. */
    void longPressOn(int offset) {
        float[] at = pointOf(offset);
        Finger.longPress(view, at[0], at[1]);
    }

    /**
     * A selection handle (the start's or the end's) taken and moved so that the edge of the
     * selection's end character that it stands by (the left edge of the first, the right edge of
     * the last) comes to the middle of another character, then let go.
     */
    void dragHandle(boolean start, int endOffset, int toOffset) {
        float[] handle = ReflectionHelpers.callInstanceMethod(view, "handleCentre", ClassParameter.from(boolean.class, start));
        float[] end = pointOf(endOffset);
        float[] to = pointOf(toOffset);
        float x = handle[0] + to[0] - (start ? end[2] : end[3]);
        float y = handle[1] + to[1] - end[1];
        Finger.drag(view, handle[0], handle[1], x, y);
    }

    /** A character's box in the view's coordinates: left, right, the line's top, bottom and baseline. */
    float[] box(int offset) {
        List<?> lines = ReflectionHelpers.getField(composed, "lines");
        for (Object line : lines) {
            int start = ReflectionHelpers.<Integer>getField(line, "start");
            int lineEnd = ReflectionHelpers.<Integer>getField(line, "end");
            if (offset >= start && offset < lineEnd) {
                float[] along = ReflectionHelpers.getField(line, "x");
                float right = offset + 1 < lineEnd ? along[offset + 1 - start] : ReflectionHelpers.<Float>getField(line, "right");
                float left = view.getPaddingLeft();
                float top = view.getPaddingTop();
                return new float[] {left + along[offset - start], left + right, top + ReflectionHelpers.<Float>getField(line, "top"),
                    top + ReflectionHelpers.<Float>getField(line, "bottom"), top + ReflectionHelpers.<Float>getField(line, "baseline")};
            }
        }
        throw new AssertionError("character " + offset + " is not on the page");
    }

    /** The middle of a character of the page, then its left and right edges, in the view's coordinates. */
    private float[] pointOf(int offset) {
        float[] box = box(offset);
        return new float[] {(box[0] + box[1]) / 2, (box[2] + box[3]) / 2, box[0], box[1]};
    }
}
