package com.marrowfen.mobile.quirel.template;

import android.graphics.Typeface;
import android.os.SystemClock;
import android.text.TextPaint;
import android.util.DisplayMetrics;
import android.util.TypedValue;
import android.view.View;
import android.view.ViewGroup;
import android.widget.LinearLayout;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.reading.Bookmarks;
import com.marrowfen.mobile.quirel.template.reading.Highlights;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import com.marrowfen.mobile.quirel.template.typeset.ChapterPages;
import com.marrowfen.mobile.quirel.template.typeset.PageComposer;
import com.marrowfen.mobile.quirel.template.typeset.PageMarks;
import com.marrowfen.mobile.quirel.template.typeset.Pager;
import com.marrowfen.mobile.quirel.template.typeset.SpokenSentences;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.RejectedExecutionException;

/**
 * The book a page at a time, or in landscape on a wide screen (when the reader wants it) a spread
 * of two. Pages are composed on the page thread; the UI thread only shows them.
 */
final class PagedReading implements ReadingMode {
    /** The least width, in dp, that shows two pages side by side. */
    private static final int SPREAD_MIN_DP = 600;

    private final BookScreen screen;
    private final ReaderHost host;
    private PageView pageView;
    /** The second page of a spread, in reading order; null for one page. */
    private PageView secondView;
    private Pager<PagePainter> pager;
    /** The pages of the chapter read, as counted for the pager; null until counting starts. */
    private ChapterPages chapterPages;
    /** The page shown last and when, to learn the pace from the next forward turn. */
    private Pager.Page<PagePainter> lastPage;
    private Place lastNext;
    private int lastChars;
    private long lastPageAt;

    PagedReading(BookScreen screen) {
        this.screen = screen;
        this.host = screen.host;
    }

    @Override
    public View newView(int padding) {
        pageView = newPage(padding, true);
        DisplayMetrics display = host.activity().getResources().getDisplayMetrics();
        boolean wide = display.widthPixels > display.heightPixels && display.widthPixels / display.density >= SPREAD_MIN_DP;
        if (!host.settings().twoPages || !wide) {
            return pageView;
        }
        secondView = newPage(padding, false);
        // Vertical books read right to left: their first page stands on the right.
        boolean firstOnRight = host.settings().vertical || host.session().openBook.isVertical();
        PageView left = firstOnRight ? secondView : pageView;
        PageView right = firstOnRight ? pageView : secondView;
        left.setSpread(0, display.widthPixels);
        right.setSpread(display.widthPixels / 2, display.widthPixels);
        LinearLayout spread = new LinearLayout(host.activity());
        spread.addView(left, new LinearLayout.LayoutParams(0, ViewGroup.LayoutParams.MATCH_PARENT, 1f));
        spread.addView(right, new LinearLayout.LayoutParams(0, ViewGroup.LayoutParams.MATCH_PARENT, 1f));
        return spread;
    }

    /** Pages are laid out once the page view knows its size. */
    @Override
    public void start(Place at) {
        // The first layout shows the place.
    }

    /** A page view; only the first of a spread lays the pages out when the room changes. */
    private PageView newPage(int padding, final boolean first) {
        PageView view = new PageView(host.activity(), new PageView.Turns() {
            @Override
            public void turn(boolean forward) {
                PagedReading.this.turn(forward);
            }

            @Override
            public void showMenu() {
                screen.menu.toggle();
            }

            @Override
            public void resized(int width, int height) {
                if (first) {
                    newPager(width, height);
                    showPlace(screen.place());
                }
            }

            @Override
            public void follow(String reference, boolean note) {
                screen.links.follow(reference, note);
            }

            @Override
            public void selected(Pager.Page<PagePainter> page, int from, int to, boolean low) {
                screen.marks.selected(page.lines.runs.text().text(), from, to,
                        new Place(page.start.section, page.start.offset + from), low);
            }

            @Override
            public void unselected() {
                screen.marks.dismiss();
            }
        });
        view.setPadding(padding, padding, padding, padding / 2);
        view.setTapZones(host.settings().taps);
        return view;
    }

    private void newPager(int width, int height) {
        ReadingSettings settings = host.settings();
        ReaderSession session = host.session();
        TextPaint paint = new TextPaint(TextPaint.ANTI_ALIAS_FLAG);
        paint.setTextSize(TypedValue.applyDimension(TypedValue.COMPLEX_UNIT_SP, settings.fontSp,
                host.activity().getResources().getDisplayMetrics()));
        ReadingSettings.Theme theme = host.theme();
        paint.setColor(session.style.textColor(theme));
        paint.linkColor = session.style.linkColor(theme);
        PageImages images = new PageImages(session.openBook, host.activity().getResources(), width, height);
        paint.setTypeface(settings.serif ? Typeface.SERIF : Typeface.SANS_SERIF);
        BookFonts fonts = settings.publisherFonts ? new BookFonts(session.openBook, session.cacheFolder) : null;
        PagePainter painter = new PagePainter(paint, images, fonts, session.style.linkColor(theme));
        // Text books get the reader's first-line indent; an EPUB's paragraphs are indented as its styles say.
        float indent = session.openBook.isPlainText() ? settings.indentEm : 0f;
        forgetChapterPages();
        pager = new Pager<PagePainter>(session.openBook, painter, new PageComposer.Settings(width, height, paint.getTextSize(),
                settings.spacing, settings.paragraphSpacing, indent, settings.justify, settings.compressPunctuation,
                settings.vertical || session.openBook.isVertical()));
    }

    @Override
    public void showPlace(final Place at) {
        final Pager<PagePainter> using = pager;
        if (using == null) {
            screen.moveTo(at);
            return;
        }
        final int showing = host.generation();
        host.onWorker(host.session().pages, () -> {
            final Pager.Page<PagePainter> page = using.pageAt(at);
            final Pager.Page<PagePainter> second = secondView == null || page == null || page.next == null ? null
                    : using.pageAt(page.next);
            return () -> {
                if (showing == host.generation() && page != null) {
                    learnPace(page, second);
                    pageView.show(page);
                    if (secondView != null) {
                        secondView.show(second);
                    }
                    paintMarks();
                    turnToSpeaking();
                    screen.shown(page.start);
                }
            };
        });
    }

    /** Pages that follow those shown before tell how long those took to read. */
    private void learnPace(Pager.Page<PagePainter> page, Pager.Page<PagePainter> second) {
        long now = SystemClock.uptimeMillis();
        // Pages that follow the voice tell the speech engine's pace, not the reader's.
        if (lastPage != null && page.start.equals(lastNext) && host.session().aloud == null) {
            screen.pace.pageRead(lastChars, now - lastPageAt);
            host.preferences().edit().putString(BookScreen.PACE, screen.pace.encode()).apply();
        }
        lastPage = page;
        lastNext = second != null ? second.next : page.next;
        lastChars = page.lines.end + (second != null ? second.lines.end : 0);
        lastPageAt = now;
    }

    /** Where the page after those shown starts; null at the book's end. */
    private Place shownNext() {
        Pager.Page<PagePainter> last = secondView != null && secondView.page() != null ? secondView.page() : pageView.page();
        return last == null ? null : last.next;
    }

    @Override
    public void turn(final boolean forward) {
        Pager.Page<PagePainter> page = pageView.page();
        final Pager<PagePainter> using = pager;
        if (page == null || using == null) {
            return;
        }
        final Place next = forward ? shownNext() : null;
        if (forward && next == null) {
            return;
        }
        final Place from = page.start;
        final boolean spread = secondView != null;
        // Both ways go through the page thread: a change of settings made before the turn lays the
        // reader out anew first, and the turn then shows in the new layout instead of being
        // dropped with the old one.
        host.onWorker(host.session().pages, () -> {
            Place target = next;
            if (!forward) {
                Place back = using.placeBefore(from);
                // A spread goes back two pages, or to the book's start.
                Place further = spread && back != null ? using.placeBefore(back) : null;
                target = further != null ? further : back;
            }
            final Place shown = target;
            return () -> {
                if (shown != null) {
                    screen.showPlace(shown);
                }
            };
        });
    }

    @Override
    public Place currentPlace(Place kept) {
        return kept;
    }

    /** The page views shown, in reading order. */
    private List<PageView> pageViews() {
        List<PageView> views = new ArrayList<PageView>();
        views.add(pageView);
        if (secondView != null) {
            views.add(secondView);
        }
        return views;
    }

    @Override
    public void paintMarks() {
        for (PageView view : pageViews()) {
            Pager.Page<PagePainter> page = view.page();
            if (page != null) {
                view.setMarks(marksOn(page));
            }
        }
    }

    /** The highlights and the sentence read aloud that fall on a page. */
    private List<PageMarks.Mark> marksOn(Pager.Page<PagePainter> page) {
        List<PageMarks.Mark> marks = new ArrayList<PageMarks.Mark>();
        long from = page.start.offset;
        Highlights highlights = screen.marks.highlights();
        if (highlights != null) {
            for (Highlights.Highlight h : highlights.within(page.start.section, from, from + page.lines.end)) {
                marks.add(mark(page, h.start.offset, h.end(), h.colour.argb));
            }
        }
        SpokenSentences.Sentence speaking = screen.aloud.speaking();
        if (speaking != null && speaking.start.section == page.start.section) {
            marks.add(mark(page, speaking.start.offset, speaking.end, AloudControl.SPOKEN_ARGB));
        }
        return marks;
    }

    private static PageMarks.Mark mark(Pager.Page<PagePainter> page, long start, long end, int argb) {
        long from = page.start.offset;
        return new PageMarks.Mark((int) Math.max(0, Math.min(page.lines.end, start - from)),
                (int) Math.max(0, Math.min(page.lines.end, end - from)), argb);
    }

    @Override
    public void clearSelection() {
        for (PageView view : pageViews()) {
            view.clearSelection();
        }
    }

    @Override
    public String firstWords() {
        return pageView.firstWords(Bookmarks.LABEL_LENGTH * 2);
    }

    @Override
    public void followSpeaking(SpokenSentences.Sentence speaking) {
        Pager.Page<PagePainter> page = pageView.page();
        if (page != null && page.start.isAfter(speaking.start)) {
            // The reader paged back meanwhile: the page goes where the voice is.
            screen.showPlace(speaking.start);
        } else {
            turnToSpeaking();
        }
    }

    /** Turns forward while the sentence read aloud lies beyond the page shown, then marks it there. */
    private void turnToSpeaking() {
        SpokenSentences.Sentence speaking = screen.aloud.speaking();
        if (speaking == null || pageView.page() == null) {
            return;
        }
        Place next = shownNext();
        if (next != null && !next.isAfter(speaking.start)) {
            screen.showPlace(next);
        } else {
            paintMarks();
        }
    }

    @Override
    public String pageFigure(Place at) {
        countChapter(at);
        return chapterPages == null ? null : chapterPages.figure(at);
    }

    /**
     * Counts the pages of the chapter read, once the contents tell where it ends, a page at a time
     * on the page thread between the page turns; the status line shows the figure when done.
     */
    private void countChapter(Place at) {
        if (pager == null || screen.contents() == null || chapterPages != null && chapterPages.holds(at)) {
            return;
        }
        forgetChapterPages();
        final ChapterPages counting = ChapterPages.around(screen.contents(), at);
        final Pager<PagePainter> using = pager;
        chapterPages = counting;
        host.session().pages.execute(new Runnable() {
            @Override
            public void run() {
                boolean done;
                try {
                    done = counting.step(using);
                } catch (IOException unreadable) {
                    counting.cancel();
                    done = true;
                } catch (RuntimeException unreadable) {
                    counting.cancel();
                    done = true;
                }
                if (done) {
                    host.onUi(() -> {
                        if (chapterPages == counting) {
                            screen.updateStatus();
                        }
                    });
                    return;
                }
                try {
                    host.session().pages.execute(this);
                } catch (RejectedExecutionException closed) {
                    // The session closed meanwhile: nothing is left to count for.
                }
            }
        });
    }

    /** The pages counted were laid out for another page size or book. */
    private void forgetChapterPages() {
        if (chapterPages != null) {
            chapterPages.cancel();
            chapterPages = null;
        }
    }

    @Override
    public void clear() {
        forgetChapterPages();
        pager = null;
    }
}
