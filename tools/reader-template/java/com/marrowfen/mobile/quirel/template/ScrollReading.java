package com.marrowfen.mobile.quirel.template;

import android.graphics.Typeface;
import android.text.Layout;
import android.text.Spannable;
import android.text.SpannableStringBuilder;
import android.text.Spanned;
import android.text.method.LinkMovementMethod;
import android.text.style.BackgroundColorSpan;
import android.view.MotionEvent;
import android.view.View;
import android.widget.TextView;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.reading.Highlights;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import com.marrowfen.mobile.quirel.template.typeset.ScrollSegments;
import com.marrowfen.mobile.quirel.template.typeset.Sentences;
import com.marrowfen.mobile.quirel.template.typeset.SpokenSentences;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/** Continuous scrolling: windows of text from the place, more added as the reader nears either end. */
final class ScrollReading implements ReadingMode {
    private static final int SCROLL_CHARS = 20000;

    private final BookScreen screen;
    private final ReaderHost host;
    private BookScrollView scrollView;
    private TextView text;
    private ScrollSegments segments;
    /** The selection painted on the text; null when there is none. */
    private BackgroundColorSpan selection;
    /** The highlight spans painted on the text, removed before it is painted anew. */
    private final List<Object> marks = new ArrayList<Object>();
    /** Whether a window is being read, so that only one is added at a time. */
    private boolean loading;
    /** Whether the text holds the book's start, or its end: nothing more is asked for there. */
    private boolean atStart;
    private boolean atEnd;
    /** The place scrolling began at: while its line is in sight it is the place, not that line's start. */
    private Place anchor;

    ScrollReading(BookScreen screen) {
        this.screen = screen;
        this.host = screen.host;
    }

    @Override
    public View newView(int padding) {
        ReadingSettings settings = host.settings();
        ReadingSettings.Theme theme = host.theme();
        text = Widgets.text(host.activity(), "", settings.fontSp, host.session().style.textColor(theme));
        text.setTypeface(settings.serif ? Typeface.SERIF : Typeface.SANS_SERIF);
        text.setLineSpacing(0f, settings.spacing);
        text.setLinkTextColor(host.session().style.linkColor(theme));
        text.setMovementMethod(LinkMovementMethod.getInstance());
        text.setPadding(padding, padding, padding, padding);
        final float[] pressed = new float[2];
        text.setOnTouchListener((view, event) -> {
            if (event.getAction() == MotionEvent.ACTION_DOWN) {
                pressed[0] = event.getX();
                pressed[1] = event.getY();
            }
            return false;
        });
        text.setOnLongClickListener(view -> {
            select(pressed[0], pressed[1]);
            return true;
        });
        scrollView = new BookScrollView(host.activity(), new BookScrollView.Ends() {
            @Override
            public void nearStart() {
                extend(false);
            }

            @Override
            public void nearEnd() {
                extend(true);
            }
        });
        scrollView.addView(text);
        return scrollView;
    }

    @Override
    public void start(Place at) {
        showPlace(at);
    }

    /** The room for text, from the display: the screen may not be laid out yet. */
    private int[] room() {
        int padding = 2 * host.dp(Widgets.PAGE_PADDING_DP);
        return new int[] {Math.max(1, host.activity().getResources().getDisplayMetrics().widthPixels - padding),
            Math.max(1, host.activity().getResources().getDisplayMetrics().heightPixels - padding)};
    }

    /** A window of the book as the scrolling text shows it, with its pictures and links. Reads the book. */
    private CharSequence spans(Book book, StyledText slice, int[] room) {
        return PageSpans.of(slice, new PageImages(book, host.activity().getResources(), room[0], room[1]), screen.links::follow,
                host.session().style.linkColor(host.theme()), room[0] / 16);
    }

    /** Shows a window of text from a place. */
    @Override
    public void showPlace(final Place at) {
        final int showing = host.generation();
        final int[] room = room();
        final Book book = host.session().openBook;
        loading = true;
        host.onWorker(host.session().pages, () -> {
            final CharSequence read = spans(book, book.slice(at.section, at.offset, SCROLL_CHARS), room);
            return () -> {
                if (showing != host.generation()) {
                    return;
                }
                segments = new ScrollSegments(at, read.length());
                anchor = at;
                loading = false;
                atStart = false;
                atEnd = false;
                screen.moveTo(at);
                text.setText(read);
                paintMarks();
                scrollView.scrollTo(0, 0);
                screen.shown(at);
            };
        });
    }

    /**
     * Adds the window after the text (or before it) and, beyond ScrollSegments.MOST windows,
     * drops one at the other end; the text in sight stays where it is.
     */
    private void extend(final boolean forward) {
        final ScrollSegments extended = segments;
        if (loading || extended == null || (forward ? atEnd : atStart)) {
            return;
        }
        loading = true;
        final int showing = host.generation();
        final int[] room = room();
        final Book book = host.session().openBook;
        host.session().pages.execute(() -> {
            Place start = null;
            CharSequence read = null;
            try {
                if (forward) {
                    start = extended.following(book);
                    read = start == null ? null : spans(book, book.slice(start.section, start.offset, SCROLL_CHARS), room);
                } else {
                    long[] window = extended.preceding(book, SCROLL_CHARS);
                    start = window == null ? null : new Place((int) window[0], window[1]);
                    read = window == null ? null : spans(book, book.slice((int) window[0], window[1], (int) window[2]), room);
                }
            } catch (IOException unreadable) {
                read = null;
            } catch (RuntimeException unreadable) {
                read = null;
            }
            final Place at = start;
            final CharSequence added = read;
            host.onUi(() -> {
                if (showing != host.generation() || extended != segments) {
                    return;
                }
                // At the book's ends (or an unreadable part) nothing is added, and nothing asked again.
                if (added != null && added.length() > 0) {
                    addWindow(extended, at, added, forward);
                } else if (forward) {
                    atEnd = true;
                } else {
                    atStart = true;
                }
                loading = false;
                if (added == null || added.length() == 0) {
                    // No layout follows to look at the ends again, and the other end may
                    // have asked while this load ran: a reader already at it would wait
                    // for a scroll that cannot come.
                    scrollView.checkEnds();
                }
            });
        });
    }

    private void addWindow(ScrollSegments extended, Place at, CharSequence added, boolean forward) {
        SpannableStringBuilder all = new SpannableStringBuilder(text.getText());
        Layout before = text.getLayout();
        int shift = 0;
        if (forward) {
            all.append(added);
            extended.append(at, added.length());
            if (extended.count() > ScrollSegments.MOST && before != null) {
                int dropped = extended.dropFirst();
                shift = -before.getLineTop(before.getLineForOffset(dropped));
                all.delete(0, dropped);
                atStart = false;
            }
            text.setText(all);
        } else {
            all.insert(0, added);
            extended.prepend(at, added.length());
            if (extended.count() > ScrollSegments.MOST) {
                int dropped = extended.dropLast();
                all.delete(all.length() - dropped, all.length());
                atEnd = false;
            }
            text.setText(all);
            Layout after = text.getLayout();
            shift = after == null ? 0 : after.getLineTop(after.getLineForOffset(added.length()));
        }
        paintMarks();
        if (shift != 0) {
            scrollView.shiftAfterLayout(shift);
        }
    }

    /** The first line in sight, or the place scrolling began at while its line is in sight. */
    @Override
    public Place currentPlace(Place kept) {
        Layout layout = text.getLayout();
        // Once the reader has chosen pages, the place the text was last kept at stands.
        if (segments == null || layout == null || host.settings().paged) {
            return kept;
        }
        int y = Math.max(0, scrollView.getScrollY() - text.getTop() - text.getPaddingTop());
        int line = layout.getLineForVertical(y);
        Place lineStart = segments.placeAt(layout.getLineStart(line));
        Place lineEnd = segments.placeAt(layout.getLineEnd(line));
        // Text added before joins the place's line: the place itself stays kept while that line is in sight.
        if (anchor != null && !lineStart.isAfter(anchor) && lineEnd.isAfter(anchor)) {
            return anchor;
        }
        return lineStart;
    }

    /** The highlights and the sentence read aloud, as on a page. */
    @Override
    public void paintMarks() {
        if (segments == null || !(text.getText() instanceof Spannable)) {
            return;
        }
        Spannable shown = (Spannable) text.getText();
        for (Object old : marks) {
            shown.removeSpan(old);
        }
        marks.clear();
        Highlights highlights = screen.marks.highlights();
        if (highlights != null) {
            for (Highlights.Highlight h : highlights.all()) {
                if (h.found) {
                    mark(shown, h.start.section, h.start.offset, h.end(), h.colour.argb);
                }
            }
        }
        SpokenSentences.Sentence speaking = screen.aloud.speaking();
        if (speaking != null) {
            mark(shown, speaking.start.section, speaking.start.offset, speaking.end, AloudControl.SPOKEN_ARGB);
        }
    }

    private void mark(Spannable shown, int section, long from, long to, int argb) {
        int[] range = segments.textRange(section, from, to);
        if (range != null && range[1] <= text.length()) {
            BackgroundColorSpan mark = new BackgroundColorSpan(argb);
            shown.setSpan(mark, range[0], range[1], Spanned.SPAN_EXCLUSIVE_EXCLUSIVE);
            marks.add(mark);
        }
    }

    /** A long press on the text selects the sentence under the finger, as on a page. */
    private void select(float x, float y) {
        if (segments == null || !(text.getText() instanceof Spannable)) {
            return;
        }
        Spannable shown = (Spannable) text.getText();
        String all = shown.toString();
        int[] sentence = Sentences.around(all, text.getOffsetForPosition(x, y));
        if (sentence[1] <= sentence[0]) {
            return;
        }
        clearSelection();
        selection = new BackgroundColorSpan(PageView.SELECTION_ARGB);
        shown.setSpan(selection, sentence[0], sentence[1], Spanned.SPAN_EXCLUSIVE_EXCLUSIVE);
        boolean low = y - scrollView.getScrollY() > scrollView.getHeight() / 2f;
        screen.marks.selected(all, sentence[0], sentence[1], segments.placeAt(sentence[0]), low);
    }

    @Override
    public void clearSelection() {
        if (selection != null && text.getText() instanceof Spannable) {
            ((Spannable) text.getText()).removeSpan(selection);
        }
        selection = null;
    }

    @Override
    public String firstWords() {
        return text.getText().toString();
    }

    @Override
    public void turn(boolean forward) {
        // Scrolling has no pages: the keys scroll the text as the system lets them.
    }

    @Override
    public void followSpeaking(SpokenSentences.Sentence speaking) {
        paintMarks();
    }

    @Override
    public String pageFigure(Place at) {
        return null;
    }

    @Override
    public void clear() {
        segments = null;
        anchor = null;
        loading = false;
    }
}
