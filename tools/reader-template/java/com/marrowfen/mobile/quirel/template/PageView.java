package com.marrowfen.mobile.quirel.template;

import android.content.Context;
import android.graphics.Canvas;
import android.text.Layout;
import android.text.Spanned;
import android.text.style.ClickableSpan;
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
                PageView.this.turns.turn(velocityX < 0);
                return true;
            }
        });
        setFocusable(true);
    }

    void show(Pager.Page shown) {
        page = shown;
        // Screen readers read the page's own text, not the whole window it was laid out from.
        setContentDescription(firstWords(shown.layout.getLineEnd(shown.layout.getLineForVertical(Math.max(0, shown.height - 1)))));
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
        CharSequence text = page.layout.getText();
        return text.subSequence(0, Math.min(count, text.length())).toString().replace(StyledText.OBJECT, ' ');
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
        canvas.clipRect(0, 0, page.layout.getWidth(), page.height);
        page.layout.draw(canvas);
        canvas.restore();
    }

    private void tap(float x, float y) {
        if (page != null && followLink(x - getPaddingLeft(), y - getPaddingTop())) {
            return;
        }
        float third = getWidth() / 3f;
        if (x < third) {
            turns.turn(false);
        } else if (x > getWidth() - third) {
            turns.turn(true);
        } else {
            turns.showMenu();
        }
    }

    private boolean followLink(float x, float y) {
        if (y < 0 || y > page.height || !(page.layout.getText() instanceof Spanned)) {
            return false;
        }
        Layout layout = page.layout;
        int line = layout.getLineForVertical((int) y);
        if (x < layout.getLineLeft(line) || x > layout.getLineRight(line)) {
            return false;
        }
        int offset = layout.getOffsetForHorizontal(line, x);
        ClickableSpan[] links = ((Spanned) layout.getText()).getSpans(offset, offset, ClickableSpan.class);
        if (links.length == 0) {
            return false;
        }
        links[0].onClick(this);
        return true;
    }
}
