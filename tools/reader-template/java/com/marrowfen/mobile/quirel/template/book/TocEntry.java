package com.marrowfen.mobile.quirel.template.book;

import java.util.ArrayList;
import java.util.List;
import java.util.Locale;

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

    /** The indexes of the entries whose titles hold a filter's words (each, in any case); all for an empty filter. */
    public static List<Integer> matching(List<TocEntry> entries, String filter) {
        String[] words = filter.trim().toLowerCase(Locale.ROOT).split("\\s+");
        List<Integer> found = new ArrayList<Integer>();
        for (int i = 0; i < entries.size(); i++) {
            String title = entries.get(i).title.toLowerCase(Locale.ROOT);
            boolean all = true;
            for (String word : words) {
                all &= title.contains(word);
            }
            if (all) {
                found.add(i);
            }
        }
        return found;
    }
}
