package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * The pages of the chapter being read, counted a page at a time from the chapter's start (so
 * that a page turn waiting behind the count waits for one page at most), and the "N / M" that
 * tells the page read: shown only once M is exact. The count is laid out once per chapter and
 * page size; it is read on the UI thread while the page thread adds to it.
 */
public final class ChapterPages {
    /** The pages as the page thread lays them out: the Pager. */
    public interface Layout {
        /** The page that starts at a place (blank lines there passed over); null past the book's end. */
        Pager.Page<?> pageAt(Place place) throws IOException;
    }

    /** A chapter longer than this is not counted: it costs more than its figure is worth. */
    public static final int MOST_PAGES = 3000;

    public final Place start;
    /** The next chapter's start; null when the chapter runs to the book's end. */
    public final Place end;
    private final List<Place> starts = new ArrayList<Place>();
    private Place next;
    private boolean complete;
    private volatile boolean cancelled;

    public ChapterPages(Place start, Place end) {
        this.start = start;
        this.end = end;
        this.next = start;
    }

    /** The chapter of the contents a place lies in: from the last entry not after it to the next one. */
    public static ChapterPages around(List<TocEntry> contents, Place place) {
        Place from = new Place(0, 0);
        Place to = null;
        for (TocEntry entry : contents) {
            if (entry.place.isAfter(place)) {
                if (to == null || to.isAfter(entry.place)) {
                    to = entry.place;
                }
            } else if (entry.place.isAfter(from)) {
                from = entry.place;
            }
        }
        return new ChapterPages(from, to);
    }

    /** Whether a place lies in this chapter. */
    public boolean holds(Place place) {
        return !start.isAfter(place) && (end == null || end.isAfter(place));
    }

    /** Lays out the next page; true once the chapter is counted (or given up, or cancelled). Reads the book. */
    public boolean step(Layout layout) throws IOException {
        if (cancelled) {
            return true;
        }
        Pager.Page<?> page = layout.pageAt(next);
        Place after = page == null ? null : page.next;
        synchronized (this) {
            if (page != null) {
                starts.add(page.start);
            }
            next = after;
            complete = after == null || end != null && !end.isAfter(after);
            if (!complete && starts.size() >= MOST_PAGES) {
                cancelled = true;
            }
            return complete || cancelled;
        }
    }

    /** Stops the count at its next step: the pages are laid out anew, or another chapter is read. */
    public void cancel() {
        cancelled = true;
    }

    /** "N / M" for the page starting at a place; null while M is not known exactly. */
    public synchronized String figure(Place page) {
        if (!complete || cancelled || !holds(page)) {
            return null;
        }
        int n = 0;
        while (n < starts.size() && !starts.get(n).isAfter(page)) {
            n++;
        }
        return Math.max(1, n) + " / " + starts.size();
    }
}
