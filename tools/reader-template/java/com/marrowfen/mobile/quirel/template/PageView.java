package com.marrowfen.mobile.quirel.template;

import android.content.Context;
import android.graphics.Canvas;
import android.graphics.Paint;
import android.os.Bundle;
import android.view.GestureDetector;
import android.view.MotionEvent;
import android.view.View;
import android.view.accessibility.AccessibilityNodeInfo;
import java.util.ArrayList;
import java.util.List;

/**
 * Shows one laid-out page and turns touches into reading: a tap on a link follows it, a swipe
 * turns the page, and a tap elsewhere does what the reader's tap zones say (by default the left
 * third turns back, the right third forward, the middle asks for the menu). Screen readers read the page's text and turn pages with their scroll actions.
 * A long press selects the sentence under the finger; moving the finger before lifting it
 * selects from the pressed character to the one under the finger instead. Highlights and the
 * selection are painted under the text.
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

        /** The reader selected [from, to) of a page's text and lifted the finger. */
        void selected(Pager.Page page, int from, int to);
    }

    private static final int SELECTION_ARGB = 0x663F88F5;

    private final Turns turns;
    private final GestureDetector gestures;
    private Pager.Page page;
    private List<PageMarks.Mark> marks = new ArrayList<PageMarks.Mark>();
    private final Paint markPaint = new Paint();
    /** The character long-pressed, while the finger that pressed it is down; -1 otherwise. */
    private int pressed = -1;
    private int selectionFrom = -1;
    private int selectionTo = -1;
    private boolean moved;
    private TapZones taps = new TapZones(null);
    /** Where this view stands in a spread of two: its left edge from the spread's, and the spread's width. */
    private int spreadLeft;
    private int spreadWidth;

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
            public void onLongPress(MotionEvent event) {
                startSelection(event.getX(), event.getY());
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

    /** Shows a page; null leaves the view empty (the second page of a spread at the book's end). */
    void show(Pager.Page shown) {
        page = shown;
        marks = new ArrayList<PageMarks.Mark>();
        clearSelection();
        // Screen readers read the page's own text, not the whole window it was laid out from.
        setContentDescription(shown == null ? "" : firstWords(shown.lines.end));
        invalidate();
    }

    /** Makes this view one page of a spread, so that its taps turn as the spread's sides do. */
    void setSpread(int left, int width) {
        spreadLeft = left;
        spreadWidth = width;
    }

    Pager.Page page() {
        return page;
    }

    /** The highlights on the page, in the page text's offsets. */
    void setMarks(List<PageMarks.Mark> pageMarks) {
        marks = pageMarks;
        invalidate();
    }

    void setTapZones(TapZones zones) {
        taps = zones;
    }

    void clearSelection() {
        selectionFrom = -1;
        selectionTo = -1;
        invalidate();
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
        if (pressed >= 0) {
            dragSelection(event);
            return true;
        }
        return gestures.onTouchEvent(event) || super.onTouchEvent(event);
    }

    private void startSelection(float x, float y) {
        int at = page == null ? -1 : page.lines.offsetAt(x - getPaddingLeft(), y - getPaddingTop());
        if (at < 0) {
            return;
        }
        int[] sentence = Sentences.around(page.lines.runs.text().text(), at);
        pressed = at;
        moved = false;
        selectionFrom = sentence[1] > sentence[0] ? sentence[0] : at;
        selectionTo = sentence[1] > sentence[0] ? sentence[1] : at + 1;
        invalidate();
    }

    private void dragSelection(MotionEvent event) {
        if (event.getAction() == MotionEvent.ACTION_MOVE) {
            int at = page.lines.offsetAt(event.getX() - getPaddingLeft(), event.getY() - getPaddingTop());
            if (at >= 0 && (moved || at != pressed)) {
                moved = true;
                selectionFrom = Math.min(pressed, at);
                selectionTo = Math.max(pressed, at) + 1;
                invalidate();
            }
        } else if (event.getAction() == MotionEvent.ACTION_UP || event.getAction() == MotionEvent.ACTION_CANCEL) {
            pressed = -1;
            if (event.getAction() == MotionEvent.ACTION_UP && selectionTo > selectionFrom) {
                turns.selected(page, selectionFrom, selectionTo);
            } else {
                clearSelection();
            }
        }
    }

    @Override
    protected void onDraw(Canvas canvas) {
        if (page == null) {
            return;
        }
        canvas.save();
        canvas.translate(getPaddingLeft(), getPaddingTop());
        for (PageMarks.Mark mark : marks) {
            paintMark(canvas, mark.from, mark.to, mark.argb);
        }
        if (selectionTo > selectionFrom) {
            paintMark(canvas, selectionFrom, selectionTo, SELECTION_ARGB);
        }
        page.painter.draw(canvas, page.lines);
        canvas.restore();
    }

    private void paintMark(Canvas canvas, int from, int to, int argb) {
        markPaint.setColor(argb);
        for (float[] r : PageMarks.rectangles(page.lines, from, to)) {
            canvas.drawRect(r[0], r[1], r[2], r[3], markPaint);
        }
    }

    private void tap(float x, float y) {
        if (page != null && followLink(x - getPaddingLeft(), y - getPaddingTop())) {
            return;
        }
        // In a spread the zones are the spread's: its pages share the grid.
        float width = spreadWidth > 0 ? spreadWidth : getWidth();
        // Vertical books turn leftward; a right-to-left interface mirrors the sides too.
        boolean mirrored = isVertical() != (getLayoutDirection() == LAYOUT_DIRECTION_RTL);
        TapZones.Action action = taps.at(x + spreadLeft, y, width, getHeight(), mirrored);
        if (action == TapZones.Action.MENU) {
            turns.showMenu();
        } else if (action != TapZones.Action.NOTHING) {
            turns.turn(action == TapZones.Action.FORWARD);
        }
    }

    @SuppressWarnings("deprecation") // the action objects came at level 21; these work on every level
    @Override
    public void onInitializeAccessibilityNodeInfo(AccessibilityNodeInfo info) {
        super.onInitializeAccessibilityNodeInfo(info);
        info.setScrollable(true);
        info.addAction(AccessibilityNodeInfo.ACTION_SCROLL_FORWARD);
        info.addAction(AccessibilityNodeInfo.ACTION_SCROLL_BACKWARD);
    }

    @Override
    public boolean performAccessibilityAction(int action, Bundle arguments) {
        if (action == AccessibilityNodeInfo.ACTION_SCROLL_FORWARD || action == AccessibilityNodeInfo.ACTION_SCROLL_BACKWARD) {
            turns.turn(action == AccessibilityNodeInfo.ACTION_SCROLL_FORWARD);
            return true;
        }
        return super.performAccessibilityAction(action, arguments);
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
