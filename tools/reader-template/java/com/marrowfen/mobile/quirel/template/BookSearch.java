package com.marrowfen.mobile.quirel.template;

import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * Finds a phrase in a book, section by section and a window of text at a time, so a book of any
 * size is searched in bounded memory. Letter case is ignored; results come in reading order with
 * the words around them.
 */
final class BookSearch {
    static final int MAX_RESULTS = 300;
    private static final int WINDOW = 65536;
    private static final int CONTEXT = 30;

    static final class Result {
        final Place place;
        final String excerpt;

        Result(Place place, String excerpt) {
            this.place = place;
            this.excerpt = excerpt;
        }
    }

    /** Tells a running search to stop early. */
    interface Stop {
        boolean requested();
    }

    private BookSearch() {
    }

    static List<Result> find(Book book, String phrase, Stop stop) throws IOException {
        List<Result> results = new ArrayList<Result>();
        String wanted = lowerCase(phrase);
        if (wanted.isEmpty()) {
            return results;
        }
        // Windows overlap by the phrase's length so a match across their border is found once.
        int overlap = wanted.length() - 1;
        for (int section = 0; section < book.sectionCount() && results.size() < MAX_RESULTS; section++) {
            long start = 0;
            while (results.size() < MAX_RESULTS && !stop.requested()) {
                String window = book.slice(section, start, WINDOW + overlap).text();
                String lower = lowerCase(window);
                int limit = Math.min(window.length(), WINDOW);
                for (int at = lower.indexOf(wanted); at >= 0 && at < limit && results.size() < MAX_RESULTS;
                        at = lower.indexOf(wanted, at + wanted.length())) {
                    results.add(new Result(new Place(section, start + at), excerpt(window, at, wanted.length())));
                }
                if (window.length() <= WINDOW) {
                    break;
                }
                start += WINDOW;
            }
        }
        return results;
    }

    /** Lower case char by char: String.toLowerCase may change the length and shift the offsets. */
    private static String lowerCase(String text) {
        char[] chars = text.toCharArray();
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
