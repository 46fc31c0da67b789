package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * The windows of book text that continuous scrolling holds, one after another in one text: where
 * each starts in the book and in the text. Windows are added at either end as the reader nears
 * it and dropped at the far end, so the whole book scrolls in bounded memory; any character of
 * the text maps back to its place, which anchors bookmarks and the kept place at the line shown.
 */
public final class ScrollSegments {
    /** The most windows held at once. */
    public static final int MOST = 3;

    private final List<Place> starts = new ArrayList<Place>();
    private final List<Integer> lengths = new ArrayList<Integer>();

    public ScrollSegments(Place start, int length) {
        starts.add(start);
        lengths.add(length);
    }

    /** The place of a character of the text. */
    public Place placeAt(int textOffset) {
        int at = Math.max(0, textOffset);
        for (int i = 0; i < starts.size(); i++) {
            if (at < lengths.get(i) || i == starts.size() - 1) {
                Place start = starts.get(i);
                return new Place(start.section, start.offset + Math.min(at, lengths.get(i)));
            }
            at -= lengths.get(i);
        }
        return starts.get(0);
    }

    /** Where the window after the last one starts; null at the book's end. Reads the book. */
    public Place following(Book book) throws IOException {
        Place last = starts.get(starts.size() - 1);
        long end = last.offset + lengths.get(lengths.size() - 1);
        if (end < book.sectionLength(last.section)) {
            return new Place(last.section, end);
        }
        for (int section = last.section + 1; section < book.sectionCount(); section++) {
            if (book.sectionLength(section) > 0) {
                return new Place(section, 0);
            }
        }
        return null;
    }

    /** The window before the first one, as {section, start, length}; null at the book's start. Reads the book. */
    public long[] preceding(Book book, int window) throws IOException {
        Place first = starts.get(0);
        if (first.offset > 0) {
            long from = Math.max(0, first.offset - window);
            return new long[] {first.section, from, first.offset - from};
        }
        for (int section = first.section - 1; section >= 0; section--) {
            long length = book.sectionLength(section);
            if (length > 0) {
                long from = Math.max(0, length - window);
                return new long[] {section, from, length - from};
            }
        }
        return null;
    }

    public void append(Place start, int length) {
        starts.add(start);
        lengths.add(length);
    }

    public void prepend(Place start, int length) {
        starts.add(0, start);
        lengths.add(0, length);
    }

    /** Drops the first window; returns its length in the text. */
    public int dropFirst() {
        starts.remove(0);
        return lengths.remove(0);
    }

    /** Drops the last window; returns its length in the text. */
    public int dropLast() {
        starts.remove(starts.size() - 1);
        return lengths.remove(lengths.size() - 1);
    }

    public int count() {
        return starts.size();
    }

    /**
     * Where a stretch of a section [from, to) stands in the text, as {start, end}, cut to what the
     * windows hold of it; null when they hold none of it.
     */
    public int[] textRange(int section, long from, long to) {
        int[] range = null;
        int textStart = 0;
        for (int i = 0; i < starts.size(); i++) {
            Place start = starts.get(i);
            long windowEnd = start.offset + lengths.get(i);
            long overlapFrom = Math.max(from, start.offset);
            long overlapTo = Math.min(to, windowEnd);
            if (start.section == section && overlapFrom < overlapTo) {
                int textFrom = textStart + (int) (overlapFrom - start.offset);
                int textTo = textStart + (int) (overlapTo - start.offset);
                range = range == null ? new int[] {textFrom, textTo} : new int[] {range[0], textTo};
            }
            textStart += lengths.get(i);
        }
        return range;
    }
}
