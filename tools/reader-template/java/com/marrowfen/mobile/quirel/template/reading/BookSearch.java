package com.marrowfen.mobile.quirel.template.reading;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * Finds a phrase in a book, section by section and a window of text at a time, so a book of any
 * size is searched in bounded memory. Letter case is ignored, and with a folding table so is the
 * Chinese form (simplified or traditional); results come in reading order with the words around
 * them, each as soon as it is found.
 */
public final class BookSearch {
    /** How many results a search hands on before it waits to be asked for more. */
    public static final int MAX_RESULTS = 300;
    private static final int WINDOW = 65536;
    private static final int CONTEXT = 30;

    public static final class Result {
        public final Place place;
        public final String excerpt;

        public Result(Place place, String excerpt) {
            this.place = place;
            this.excerpt = excerpt;
        }
    }

    /** Tells a running search to stop early. */
    public interface Stop {
        boolean requested();
    }

    /** Hears of each result as it is found, and of the progress after each window searched. */
    public interface Found {
        void result(Result result);

        /** Searching the section'th of sections, having searched chars characters in all. */
        void searched(int section, int sections, long chars);
    }

    private BookSearch() {
    }

    /** The first MAX_RESULTS results at once; fold, when not null, makes both forms of Chinese match. */
    public static List<Result> find(Book book, String phrase, ChineseVariants fold, Stop stop) throws IOException {
        final List<Result> results = new ArrayList<Result>();
        find(book, phrase, fold, new Place(0, 0), MAX_RESULTS, stop, new Found() {
            @Override
            public void result(Result result) {
                results.add(result);
            }

            @Override
            public void searched(int section, int sections, long chars) {
                // Only the whole list is wanted.
            }
        });
        return results;
    }

    /**
     * Streams at most most results found from a place on to found. Returns the place a further
     * search goes on from when it stopped at most, so that nothing is left out silently; null
     * when the book was searched to its end (or the search was stopped).
     */
    public static Place find(Book book, String phrase, ChineseVariants fold, Place from, int most, Stop stop, Found found)
            throws IOException {
        String wanted = folded(phrase, fold);
        if (wanted.isEmpty()) {
            return null;
        }
        // Windows overlap by the phrase's length so a match across their border is found once.
        int overlap = wanted.length() - 1;
        int sections = book.sectionCount();
        int count = 0;
        long searched = 0;
        for (int section = from.section; section < sections && !stop.requested(); section++) {
            long start = section == from.section ? from.offset : 0;
            while (!stop.requested()) {
                String window = book.slice(section, start, WINDOW + overlap).text();
                String lower = folded(window, fold);
                int limit = Math.min(window.length(), WINDOW);
                for (int at = lower.indexOf(wanted); at >= 0 && at < limit; at = lower.indexOf(wanted, at + wanted.length())) {
                    if (count == most) {
                        return new Place(section, start + at);
                    }
                    found.result(new Result(new Place(section, start + at), excerpt(window, at, wanted.length())));
                    count++;
                }
                searched += limit;
                found.searched(section, sections, searched);
                if (window.length() <= WINDOW) {
                    break;
                }
                start += WINDOW;
            }
        }
        return null;
    }

    /**
     * Lower case char by char (String.toLowerCase may change the length and shift the offsets),
     * then folded to one Chinese form, which keeps the length too.
     */
    public static String folded(String text, ChineseVariants fold) {
        char[] chars = (fold == null ? text : fold.convert(text)).toCharArray();
        for (int i = 0; i < chars.length; i++) {
            chars[i] = Character.toLowerCase(chars[i]);
        }
        return new String(chars);
    }

    private static String excerpt(String window, int at, int length) {
        int from = Math.max(0, at - CONTEXT);
        int to = Math.min(window.length(), at + length + CONTEXT);
        return ((from > 0 ? "\u2026" : "") + window.substring(from, to) + (to < window.length() ? "\u2026" : ""))
                .replaceAll("\\s+", " ").trim();
    }
}
