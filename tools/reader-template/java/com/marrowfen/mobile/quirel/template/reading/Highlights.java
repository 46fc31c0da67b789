package com.marrowfen.mobile.quirel.template.reading;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;
import java.io.IOException;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;

/**
 * A book's highlights, each a stretch of text with a colour and the reader's note, kept as text
 * in the app's settings. Each keeps the words it marks and a few words before them, so that after
 * an update of the app whose books moved or changed elsewhere it finds its words again; one whose
 * words are gone stays in the list, with its note, as lost.
 */
public final class Highlights {
    /** Fill colours, translucent so the text stays readable on every theme. */
    public enum Colour {
        YELLOW(0x66FFD54F), GREEN(0x6681C784), BLUE(0x6664B5F6), PINK(0x66F06292);

        public final int argb;

        Colour(int argb) {
            this.argb = argb;
        }

        public static Colour named(String name) {
            for (Colour colour : values()) {
                if (colour.name().equals(name)) {
                    return colour;
                }
            }
            return YELLOW;
        }
    }

    public static final int CONTEXT = 16;

    public static final class Highlight {
        public final Place start;
        public final String quote;
        /** Up to CONTEXT characters before the quote, which tell repeated words apart. */
        public final String before;
        public final Colour colour;
        public final String note;
        /** Whether the words were found where the highlight points. */
        public final boolean found;

        public Highlight(Place start, String quote, String before, Colour colour, String note, boolean found) {
            this.start = start;
            this.quote = quote;
            this.before = before;
            this.colour = colour;
            this.note = note;
            this.found = found;
        }

        public long end() {
            return start.offset + quote.length();
        }

        public Highlight with(Colour newColour, String newNote) {
            return new Highlight(start, quote, before, newColour, newNote, found);
        }

        private Highlight at(Place place, boolean isFound) {
            return new Highlight(place, quote, before, colour, note, isFound);
        }
    }

    private final List<Highlight> list = new ArrayList<Highlight>();

    public static Highlights decode(String kept) {
        Highlights highlights = new Highlights();
        if (kept != null) {
            for (String line : kept.split("\n")) {
                String[] fields = line.split("\t", -1);
                if (fields.length == 5 && !fields[2].isEmpty()) {
                    highlights.list.add(new Highlight(Place.decode(fields[0]), unescape(fields[2]), unescape(fields[3]),
                            Colour.named(fields[1]), unescape(fields[4]), true));
                }
            }
        }
        highlights.sort();
        return highlights;
    }

    public String encode() {
        StringBuilder kept = new StringBuilder();
        for (Highlight h : list) {
            kept.append(h.start.encode()).append('\t').append(h.colour.name()).append('\t').append(escape(h.quote))
                    .append('\t').append(escape(h.before)).append('\t').append(escape(h.note)).append('\n');
        }
        return kept.toString();
    }

    public List<Highlight> all() {
        return Collections.unmodifiableList(list);
    }

    /** The highlights that touch [from, to) of a section, for painting a page. */
    public List<Highlight> within(int section, long from, long to) {
        List<Highlight> touching = new ArrayList<Highlight>();
        for (Highlight h : list) {
            if (h.found && h.start.section == section && h.start.offset < to && h.end() > from) {
                touching.add(h);
            }
        }
        return touching;
    }

    /** The highlight over an offset, the first in reading order; null when there is none. */
    public Highlight at(int section, long offset) {
        for (Highlight h : within(section, offset, offset + 1)) {
            return h;
        }
        return null;
    }

    /** The kept highlight of the same words at the same place as h; h itself when there is none. */
    public Highlight keptOr(Highlight h) {
        for (Highlight kept : list) {
            if (kept.start.equals(h.start) && kept.quote.equals(h.quote)) {
                return kept;
            }
        }
        return h;
    }

    public void add(Highlight highlight) {
        list.add(highlight);
        sort();
    }

    public void replace(Highlight old, Highlight replacement) {
        int index = list.indexOf(old);
        if (index >= 0) {
            list.set(index, replacement);
        }
    }

    public void remove(Highlight highlight) {
        list.remove(highlight);
    }

    /**
     * Checks every highlight against the book's text (which an update of the app may have
     * changed) and moves those whose words moved. With fold, the words match in either Chinese
     * form, as the reader may show the book in the other one. Reads the book: call it off the UI
     * thread.
     */
    public void anchor(Book book, ChineseVariants fold) throws IOException {
        for (int i = 0; i < list.size(); i++) {
            Highlight h = list.get(i);
            if (!wordsAt(book, h.start, h.quote, fold)) {
                Place found = find(book, h, fold);
                list.set(i, found != null ? h.at(found, true) : h.at(h.start, false));
            }
        }
        sort();
    }

    private static boolean wordsAt(Book book, Place place, String quote, ChineseVariants fold) throws IOException {
        return place.section < book.sectionCount() && BookSearch.folded(book.slice(place.section, place.offset,
                quote.length()).text(), fold).equals(BookSearch.folded(quote, fold));
    }

    /** The words with their context where they are, else the words alone; nearest the old place wins. */
    private static Place find(Book book, Highlight h, ChineseVariants fold) throws IOException {
        BookSearch.Stop never = new BookSearch.Stop() {
            @Override
            public boolean requested() {
                return false;
            }
        };
        List<BookSearch.Result> results = h.before.isEmpty() ? new ArrayList<BookSearch.Result>()
                : BookSearch.find(book, h.before + h.quote, fold, never);
        int shift = h.before.length();
        if (results.isEmpty()) {
            results = BookSearch.find(book, h.quote, fold, never);
            shift = 0;
        }
        Place best = null;
        for (BookSearch.Result result : results) {
            Place place = new Place(result.place.section, result.place.offset + shift);
            if (wordsAt(book, place, h.quote, fold) && (best == null || closer(place, best, h.start))) {
                best = place;
            }
        }
        return best;
    }

    private static boolean closer(Place a, Place b, Place to) {
        int sectionsA = Math.abs(a.section - to.section);
        int sectionsB = Math.abs(b.section - to.section);
        if (sectionsA != sectionsB) {
            return sectionsA < sectionsB;
        }
        return Math.abs(a.offset - to.offset) < Math.abs(b.offset - to.offset);
    }

    private void sort() {
        Collections.sort(list, new Comparator<Highlight>() {
            @Override
            public int compare(Highlight a, Highlight b) {
                return a.start.equals(b.start) ? 0 : a.start.isAfter(b.start) ? 1 : -1;
            }
        });
    }

    private static String escape(String text) {
        return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n");
    }

    private static String unescape(String text) {
        StringBuilder out = new StringBuilder(text.length());
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == '\\' && i + 1 < text.length()) {
                char next = text.charAt(++i);
                out.append(next == 't' ? '\t' : next == 'n' ? '\n' : next);
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }
}
