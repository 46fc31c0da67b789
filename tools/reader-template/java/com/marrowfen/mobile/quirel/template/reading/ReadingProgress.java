package com.marrowfen.mobile.quirel.template.reading;

import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import java.util.List;

/**
 * Where a place lies in the book, counted in characters from the sections' lengths: the share of
 * the book before it, the place at a share (for the progress slider), and the characters left to
 * the next chapter's start.
 */
public final class ReadingProgress {
    private ReadingProgress() {
    }

    /** The share of the book before a place, 0 to 1. */
    public static double fraction(long[] sectionLengths, Place place) {
        long total = 0;
        long before = 0;
        for (int i = 0; i < sectionLengths.length; i++) {
            if (i < place.section) {
                before += sectionLengths[i];
            } else if (i == place.section) {
                before += Math.min(place.offset, sectionLengths[i]);
            }
            total += sectionLengths[i];
        }
        return total == 0 ? 0 : (double) before / total;
    }

    /** The place a share of the book in; the book's last character at most. */
    public static Place placeAt(long[] sectionLengths, double fraction) {
        long total = 0;
        for (long length : sectionLengths) {
            total += length;
        }
        long wanted = (long) (Math.max(0, Math.min(1, fraction)) * total);
        for (int i = 0; i < sectionLengths.length; i++) {
            if (wanted < sectionLengths[i]) {
                return new Place(i, wanted);
            }
            wanted -= sectionLengths[i];
        }
        int last = sectionLengths.length - 1;
        return last < 0 ? new Place(0, 0) : new Place(last, Math.max(0, sectionLengths[last] - 1));
    }

    /** The characters from a place to the start of the next chapter of the contents, or to the book's end. */
    public static long charsToChapterEnd(long[] sectionLengths, List<TocEntry> contents, Place place) {
        Place end = new Place(sectionLengths.length, 0);
        if (contents != null) {
            for (TocEntry entry : contents) {
                if (entry.place.isAfter(place) && end.isAfter(entry.place)) {
                    end = entry.place;
                }
            }
        }
        long chars = 0;
        for (int i = place.section; i < Math.min(end.section, sectionLengths.length); i++) {
            chars += sectionLengths[i];
        }
        if (end.section < sectionLengths.length) {
            chars += end.offset;
        }
        return Math.max(0, chars - Math.min(place.offset, place.section < sectionLengths.length ? sectionLengths[place.section] : 0));
    }
}
