package com.marrowfen.mobile.quirel.template;

import android.content.Context;
import android.graphics.Canvas;
import android.graphics.Paint;
import android.os.Bundle;
import android.view.GestureDetector;
import android.view.MotionEvent;
import android.view.View;
import android.view.accessibility.AccessibilityNodeInfo;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.typeset.PageMarks;
import com.marrowfen.mobile.quirel.template.typeset.Pager;
import com.marrowfen.mobile.quirel.template.typeset.SelectionBounds;
import com.marrowfen.mobile.quirel.template.typeset.Sentences;
import com.marrowfen.mobile.quirel.template.typeset.TapZones;
import com.marrowfen.mobile.quirel.template.typeset.TextRuns;
import java.util.ArrayList;
import java.util.List;

/**
 * Shows one laid-out page and turns touches into reading: a tap on a link follows it, a swipe
 * turns the page, and a tap elsewhere does what the reader's tap zones say (by default the left
 * third turns back, the right third forward, the middle asks for the menu). Screen readers read the page's text and turn pages with their scroll actions.
 * A long press selects the sentence under the finger; moving the finger before lifting it
 * selects from the pressed character to the one under the finger instead. Once the finger lifts,
 * two handles at the selection's ends move them by a character (Chinese) or a word (Latin); a tap
 * elsewhere ends the selection. Highlights and the selection are painted under the text.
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

        /**
         * The reader selected [from, to) of a page's text and lifted the finger, or moved a handle;
         * low when the selection lies in the page's lower half.
         */
        void selected(Pager.Page<PagePainter> page, int from, int to, boolean low);

        /** The selection ended with a tap beside it. */
        void unselected();
    }

    static final int SELECTION_ARGB = 0x663F88F5;
    private static final int HANDLE_ARGB = 0xFF3F88F5;
    private static final int HANDLE_DP = 10;

    private final Turns turns;
    private final GestureDetector gestures;
    private Pager.Page<PagePainter> page;
    private List<PageMarks.Mark> marks = new ArrayList<PageMarks.Mark>();
    private final Paint markPaint = new Paint();
    /** The character long-pressed, while the finger that pressed it is down; -1 otherwise. */
    private int pressed = -1;
    private int selectionFrom = -1;
    private int selectionTo = -1;
    private boolean moved;
    /** The handle being dragged: 0 the start's, 1 the end's; -1 when none is. */
    private int dragging = -1;
    /** From the finger to the text the dragged handle stands for, so that the finger does not hide it. */
    private float grabX;
    private float grabY;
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
    void show(Pager.Page<PagePainter> shown) {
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

    Pager.Page<PagePainter> page() {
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
        dragging = -1;
        invalidate();
    }

    /** Whether the top of the selection lies in the lower half of the page, where a panel over it would hide it. */
    boolean selectionIsLow() {
        List<float[]> covered = page == null || selectionTo <= selectionFrom ? null
                : PageMarks.rectangles(page.lines, selectionFrom, selectionTo);
        return covered != null && !covered.isEmpty() && getPaddingTop() + covered.get(0)[1] > getHeight() / 2f;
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
        if (dragging < 0 && event.getAction() == MotionEvent.ACTION_DOWN && pressed < 0) {
            dragging = handleAt(event.getX(), event.getY());
        }
        if (dragging >= 0) {
            dragHandle(event);
            return true;
        }
        return gestures.onTouchEvent(event) || super.onTouchEvent(event);
    }

    /**
     * The centre of a handle in the view's coordinates, below the selection's first or last line
     * (beside its first or last column in vertical writing); null without a selection.
     */
    float[] handleCentre(boolean start) {
        if (page == null || selectionTo <= selectionFrom || pressed >= 0) {
            return null;
        }
        List<float[]> covered = PageMarks.rectangles(page.lines, selectionFrom, selectionTo);
        if (covered.isEmpty()) {
            return null;
        }
        float[] r = covered.get(start ? 0 : covered.size() - 1);
        float radius = handleRadius();
        float x = page.lines.vertical ? (start ? r[2] + radius : r[0] - radius) : start ? r[0] : r[2];
        float y = page.lines.vertical ? (start ? r[1] : r[3]) : r[3] + radius;
        return new float[] {getPaddingLeft() + x, getPaddingTop() + y};
    }

    /** The handle a finger came down on (0 the start's, 1 the end's), within half a touch target; -1 for none. */
    private int handleAt(float x, float y) {
        float reach = TouchTarget.minHeight(getContext()) / 2f;
        for (int handle = 0; handle < 2; handle++) {
            float[] centre = handleCentre(handle == 0);
            if (centre != null && Math.hypot(x - centre[0], y - centre[1]) <= reach) {
                // The handle stands off its text by one radius: the finger aims at the character beside it.
                List<float[]> covered = PageMarks.rectangles(page.lines, selectionFrom, selectionTo);
                float[] r = covered.get(handle == 0 ? 0 : covered.size() - 1);
                float textX = getPaddingLeft() + (page.lines.vertical ? (r[0] + r[2]) / 2 : handle == 0 ? r[0] + 1 : r[2] - 1);
                float textY = getPaddingTop() + (page.lines.vertical ? (handle == 0 ? r[1] + 1 : r[3] - 1) : (r[1] + r[3]) / 2);
                grabX = textX - x;
                grabY = textY - y;
                return handle;
            }
        }
        return -1;
    }

    private void dragHandle(MotionEvent event) {
        if (event.getAction() == MotionEvent.ACTION_MOVE) {
            int at = page.lines.offsetAt(event.getX() + grabX - getPaddingLeft(), event.getY() + grabY - getPaddingTop());
            if (at >= 0 && at < page.lines.end) {
                int[] bounds = SelectionBounds.drag(page.lines.runs.text().text(), selectionFrom, selectionTo, dragging == 0, at);
                selectionFrom = bounds[0];
                selectionTo = bounds[1];
                invalidate();
            }
        } else if (event.getAction() == MotionEvent.ACTION_UP || event.getAction() == MotionEvent.ACTION_CANCEL) {
            dragging = -1;
            turns.selected(page, selectionFrom, selectionTo, selectionIsLow());
        }
    }

    private float handleRadius() {
        return HANDLE_DP * getResources().getDisplayMetrics().density;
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
                turns.selected(page, selectionFrom, selectionTo, selectionIsLow());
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
        for (int handle = 0; handle < 2; handle++) {
            float[] centre = handleCentre(handle == 0);
            if (centre != null) {
                markPaint.setColor(HANDLE_ARGB);
                canvas.drawCircle(centre[0], centre[1], handleRadius(), markPaint);
            }
        }
    }

    private void paintMark(Canvas canvas, int from, int to, int argb) {
        markPaint.setColor(argb);
        for (float[] r : PageMarks.rectangles(page.lines, from, to)) {
            canvas.drawRect(r[0], r[1], r[2], r[3], markPaint);
        }
    }

    private void tap(float x, float y) {
        if (selectionTo > selectionFrom) {
            clearSelection();
            turns.unselected();
            return;
        }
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
