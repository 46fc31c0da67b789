package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import java.io.IOException;

/**
 * The book's text a sentence at a time from a place on, for reading aloud: each sentence with
 * where it starts and ends, pictures left out, sections followed one after another. Stopping
 * keeps the start of the sentence being spoken, so that reading resumes with it whole.
 */
public final class SpokenSentences {
    /** Room for the longest sentence, with its blanks before it. */
    private static final int WINDOW = 4 * Sentences.MAX_LENGTH;

    public static final class Sentence {
        public final Place start;
        public final long end;
        public final String text;

        public Sentence(Place start, long end, String text) {
            this.start = start;
            this.end = end;
            this.text = text;
        }
    }

    private final Book book;
    private Place next;

    public SpokenSentences(Book book, Place from) {
        this.book = book;
        this.next = from;
    }

    /** The next sentence with words to say; null at the book's end. Reads the book. */
    public Sentence next() throws IOException {
        while (next.section < book.sectionCount()) {
            String window = book.slice(next.section, next.offset, WINDOW).text();
            int[] bounds = Sentences.next(window, 0);
            if (bounds == null) {
                if (window.length() < WINDOW) {
                    next = new Place(next.section + 1, 0);
                } else {
                    next = new Place(next.section, next.offset + window.length());
                }
                continue;
            }
            Place start = new Place(next.section, next.offset + bounds[0]);
            next = new Place(next.section, next.offset + bounds[1]);
            String words = window.substring(bounds[0], bounds[1]).replace(String.valueOf(StyledText.OBJECT), "").trim();
            if (!words.isEmpty()) {
                return new Sentence(start, next.offset, words);
            }
        }
        return null;
    }
}
