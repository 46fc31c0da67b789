package com.marrowfen.mobile.quirel.template.book;

import java.util.List;

/** One line of a book's contents: a title, its nesting depth and the place it leads to. */
public final class TocEntry {
    public final String title;
    public final int depth;
    /** The section, and the offset when it is known without reading the section. */
    public final Place place;
    /** The book path with #fragment to follow for the exact place; null when place is exact. */
    public final String reference;

    public TocEntry(String title, int depth, Place place, String reference) {
        this.title = title;
        this.depth = depth;
        this.place = place;
        this.reference = reference;
    }

    /** The entry a place lies under: the last one not after it; -1 when the place precedes them all. */
    public static int indexAt(List<TocEntry> entries, Place place) {
        int found = -1;
        for (int i = 0; i < entries.size(); i++) {
            if (!entries.get(i).place.isAfter(place)) {
                found = i;
            }
        }
        return found;
    }
}
