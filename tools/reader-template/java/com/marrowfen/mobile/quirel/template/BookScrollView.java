package com.marrowfen.mobile.quirel.template;

import android.content.Context;
import android.view.View;
import android.widget.ScrollView;

/**
 * The scroll view of continuous scrolling: tells when the reader nears either end of the text it
 * holds, so that more is added there, and keeps the same text in sight when text is added or
 * dropped above it.
 */
final class BookScrollView extends ScrollView {
    /** What the reader does near an end. */
    interface Ends {
        void nearStart();

        void nearEnd();
    }

    private final Ends ends;
    /** How far to scroll once the text changed above what is in sight has been laid out. */
    private int pendingShift;

    BookScrollView(Context context, Ends ends) {
        super(context);
        this.ends = ends;
    }

    /** Text of this height was added above what is in sight (or removed, when negative). */
    void shiftAfterLayout(int height) {
        pendingShift += height;
        requestLayout();
    }

    @Override
    protected void onLayout(boolean changed, int left, int top, int right, int bottom) {
        super.onLayout(changed, left, top, right, bottom);
        if (pendingShift != 0) {
            int shift = pendingShift;
            pendingShift = 0;
            scrollTo(0, Math.max(0, getScrollY() + shift));
        }
        checkEnds();
    }

    @Override
    protected void onScrollChanged(int left, int top, int oldLeft, int oldTop) {
        super.onScrollChanged(left, top, oldLeft, oldTop);
        checkEnds();
    }

    /** Within a screen of the start, or two of the end, more text is wanted there. */
    void checkEnds() {
        View text = getChildCount() == 0 ? null : getChildAt(0);
        if (text == null || getHeight() == 0 || pendingShift != 0) {
            return;
        }
        if (getScrollY() < getHeight()) {
            ends.nearStart();
        }
        if (getScrollY() + 3 * getHeight() > text.getHeight()) {
            ends.nearEnd();
        }
    }
}
