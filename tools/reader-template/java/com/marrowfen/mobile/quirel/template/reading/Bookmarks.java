package com.marrowfen.mobile.quirel.template.reading;

import com.marrowfen.mobile.quirel.template.book.Place;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;

/**
 * A book's bookmarks in reading order, each a place and the first words there, kept as one
 * line of text in the app's settings.
 */
public final class Bookmarks {
    public static final int LABEL_LENGTH = 40;

    public static final class Mark {
        public final Place place;
        public final String label;

        public Mark(Place place, String label) {
            this.place = place;
            this.label = label;
        }
    }

    private final List<Mark> marks = new ArrayList<Mark>();

    /** Bookmarks kept as {@link #encode()} wrote them; damaged lines are passed over. */
    public static Bookmarks decode(String kept) {
        Bookmarks bookmarks = new Bookmarks();
        if (kept != null) {
            for (String line : kept.split("\n")) {
                int tab = line.indexOf('\t');
                if (tab > 0) {
                    bookmarks.marks.add(new Mark(Place.decode(line.substring(0, tab)), line.substring(tab + 1)));
                }
            }
        }
        bookmarks.sort();
        return bookmarks;
    }

    public String encode() {
        StringBuilder kept = new StringBuilder();
        for (Mark mark : marks) {
            kept.append(mark.place.encode()).append('\t').append(mark.label).append('\n');
        }
        return kept.toString();
    }

    public List<Mark> marks() {
        return Collections.unmodifiableList(marks);
    }

    /** Adds a mark at a place, labelled with the text there; a second mark at one place replaces the first. */
    public void add(Place place, String textThere) {
        remove(place);
        String label = textThere.replaceAll("\\s+", " ").trim();
        marks.add(new Mark(place, label.length() > LABEL_LENGTH ? label.substring(0, LABEL_LENGTH) + "\u2026" : label));
        sort();
    }

    public void remove(Place place) {
        for (int i = marks.size() - 1; i >= 0; i--) {
            if (marks.get(i).place.equals(place)) {
                marks.remove(i);
            }
        }
    }

    private void sort() {
        Collections.sort(marks, new Comparator<Mark>() {
            @Override
            public int compare(Mark a, Mark b) {
                return a.place.equals(b.place) ? 0 : a.place.isAfter(b.place) ? 1 : -1;
            }
        });
    }
}
