package com.marrowfen.mobile.quirel.template;

import android.content.Context;
import android.graphics.Canvas;
import android.view.GestureDetector;
import android.view.MotionEvent;
import android.view.View;

/**
 * Shows one laid-out page and turns touches into reading: a tap on a link follows it, a tap on
 * the left or right third or a swipe turns the page, and a tap in the middle asks for the menu.
 */
final class PageView extends View {
    /** What the page asks of the reader. */
    interface Turns {
        void turn(boolean forward);

        void showMenu();

        /** The room for text changed: pages must be laid out again. */
        void resized(int width, int height);

        /** A link on the page was tapped. */
        void follow(String reference, boolean note);
    }

    private final Turns turns;
    private final GestureDetector gestures;
    private Pager.Page page;

    PageView(Context context, Turns turns) {
        super(context);
        this.turns = turns;
        this.gestures = new GestureDetector(context, new GestureDetector.SimpleOnGestureListener() {
            @Override
            public boolean onDown(MotionEvent event) {
                return true;
            }

            @Override
            public boolean onSingleTapUp(MotionEvent event) {
                tap(event.getX(), event.getY());
                return true;
            }

            @Override
            public boolean onFling(MotionEvent start, MotionEvent end, float velocityX, float velocityY) {
                if (start == null || Math.abs(velocityX) < Math.abs(velocityY)) {
                    return false;
                }
                // Vertical books turn leftward: a swipe to the right brings the next page.
                PageView.this.turns.turn(velocityX < 0 != isVertical());
                return true;
            }
        });
        setFocusable(true);
    }

    void show(Pager.Page shown) {
        page = shown;
        // Screen readers read the page's own text, not the whole window it was laid out from.
        setContentDescription(firstWords(shown.lines.end));
        invalidate();
    }

    Pager.Page page() {
        return page;
    }

    /** The page's first text, for labelling a bookmark. */
    String firstWords(int count) {
        if (page == null) {
            return "";
        }
        String text = page.lines.runs.text().text();
        return text.substring(0, Math.min(count, text.length())).replace(StyledText.OBJECT, ' ');
    }

    @Override
    protected void onSizeChanged(int width, int height, int oldWidth, int oldHeight) {
        super.onSizeChanged(width, height, oldWidth, oldHeight);
        turns.resized(width - getPaddingLeft() - getPaddingRight(), height - getPaddingTop() - getPaddingBottom());
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        return gestures.onTouchEvent(event) || super.onTouchEvent(event);
    }

    @Override
    protected void onDraw(Canvas canvas) {
        if (page == null) {
            return;
        }
        canvas.save();
        canvas.translate(getPaddingLeft(), getPaddingTop());
        page.painter.draw(canvas, page.lines);
        canvas.restore();
    }

    private void tap(float x, float y) {
        if (page != null && followLink(x - getPaddingLeft(), y - getPaddingTop())) {
            return;
        }
        float third = getWidth() / 3f;
        if (x < third) {
            turns.turn(isVertical());
        } else if (x > getWidth() - third) {
            turns.turn(!isVertical());
        } else {
            turns.showMenu();
        }
    }

    private boolean isVertical() {
        return page != null && page.lines.vertical;
    }

    private boolean followLink(float x, float y) {
        int offset = page.lines.offsetAt(x, y);
        TextRuns.Look look = offset < 0 ? null : page.lines.runs.lookAt(offset);
        if (look == null || look.link == null) {
            return false;
        }
        turns.follow(look.link, look.note);
        return true;
    }
}
