package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import java.io.IOException;
import java.util.List;

/**
 * Cuts a book into pages of the reader's size: a page is composed from a window of text at its
 * start place, and ends with the last line that fits. Runs off the UI thread; the page's lines
 * are then only drawn.
 */
public final class Pager<P extends PageComposer.Metrics> implements ChapterPages.Layout {
    /** More text than the fullest page can hold. */
    private static final int WINDOW = 6000;

    /** One composed page, and the painter that measured it and so draws it. */
    public static final class Page<P> {
        public final Place start;
        /** Where the next page starts; null at the end of the book. */
        public final Place next;
        public final PageComposer.Page lines;
        public final P painter;

        public Page(Place start, Place next, PageComposer.Page lines, P painter) {
            this.start = start;
            this.next = next;
            this.lines = lines;
            this.painter = painter;
        }
    }

    private final Book book;
    private final P painter;
    private final PageComposer composer;
    /** The room across lines: the page's height, or in vertical writing its width. */
    private final float height;

    public Pager(Book book, P painter, PageComposer.Settings settings) {
        this.book = book;
        this.painter = painter;
        this.composer = new PageComposer(painter, settings);
        this.height = settings.vertical ? settings.width : settings.height;
    }

    /** The page that starts at a place (blank lines there passed over); null past the book's end. */
    @Override
    public Page<P> pageAt(Place place) throws IOException {
        // A place kept for a book that has since changed may lie beyond it: start over then.
        boolean inside = place.section < book.sectionCount();
        int section = inside ? place.section : 0;
        long offset = inside ? place.offset : 0;
        while (true) {
            StyledText window = book.slice(section, offset, WINDOW);
            int skip = 0;
            while (skip < window.length() && window.text().charAt(skip) == '\n') {
                skip++;
            }
            if (skip == WINDOW) {
                offset += skip;
                continue;
            }
            if (skip == window.length()) {
                if (section + 1 >= book.sectionCount()) {
                    return null;
                }
                section++;
                offset = 0;
                continue;
            }
            PageComposer.Page lines = composer.compose(new TextRuns(window.slice(skip, window.length())), 0, true);
            int end = skip + lines.end;
            Place next = end < window.length() || window.length() == WINDOW ? new Place(section, offset + end)
                    : section + 1 < book.sectionCount() ? new Place(section + 1, 0) : null;
            return new Page<P>(new Place(section, offset + skip), next, lines, painter);
        }
    }

    /** Whether a line starts a heading that starts a page: a heading's first line, after no heading. */
    private static boolean startsChapter(TextRuns runs, List<PageComposer.Line> lines, int i) {
        int start = lines.get(i).start;
        boolean paragraphStart = start == 0 || runs.text().text().charAt(start - 1) == '\n';
        return paragraphStart && runs.isHeadingAt(start) && !runs.isHeadingAt(lines.get(i - 1).start);
    }

    /** Where the page before the one at a place starts; null at the book's start. */
    public Place placeBefore(Place place) throws IOException {
        int section = place.section;
        long offset = place.offset;
        while (offset == 0) {
            if (section == 0) {
                return null;
            }
            section--;
            offset = book.sectionLength(section);
        }
        long from = Math.max(0, offset - WINDOW);
        StyledText before = book.slice(section, from, (int) (offset - from));
        // Lines break as the forward pass breaks them only from a paragraph's start.
        int paragraph = from == 0 ? 0 : before.text().indexOf('\n') + 1;
        PageComposer.Page all = composer.compose(new TextRuns(before), paragraph, false);
        List<PageComposer.Line> lines = all.lines;
        if (lines.isEmpty()) {
            return new Place(section, from);
        }
        PageComposer.Line last = lines.get(lines.size() - 1);
        int first = lines.size() - 1;
        while (first > 0 && last.bottom - lines.get(first - 1).top <= height) {
            first--;
        }
        // A chapter's heading starts a page going back as going forward, with the headings before it.
        for (int i = lines.size() - 1; i > first; i--) {
            if (startsChapter(all.runs, lines, i)) {
                first = i;
                break;
            }
        }
        while (first > 0 && all.runs.isHeadingAt(lines.get(first).start) && all.runs.isHeadingAt(lines.get(first - 1).start)) {
            first--;
        }
        return new Place(section, from + lines.get(first).start);
    }
}
