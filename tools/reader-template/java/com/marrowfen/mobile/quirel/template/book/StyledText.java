package com.marrowfen.mobile.quirel.template.book;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * Text with the styles, links and images that a book's markup gave it, kept free of the
 * platform's span classes so that the book code runs anywhere; the reader maps each
 * {@link Span} onto the platform's own span when it shows a page.
 */
public final class StyledText {
    /** Stands in the text for an image. */
    public static final char OBJECT = '\uFFFC';

    public enum Kind {
        BOLD, ITALIC, UNDERLINE, STRIKE, SUPERSCRIPT, SUBSCRIPT, MONOSPACE,
        /** Relative font size in {@link Span#size}. */
        SIZE,
        CENTER, RIGHT, QUOTE,
        /** A paragraph's first-line indent in em, in {@link Span#size}. */
        INDENT,
        /** Ruby: the annotation in {@link Span#value}, set above the base text the span covers. */
        RUBY,
        /** The book's font: a generic family or an embedded file ({@link FontNames}) in {@link Span#value}. */
        FONT,
        /** A link to {@link Span#value}, a book path with an optional #fragment or an outside address. */
        LINK,
        /** A link to a note: tapping shows the note rather than going there. */
        NOTE_LINK,
        /** An image, the book path in {@link Span#value}, over one {@link #OBJECT} character. */
        IMAGE,
        /** A chapter heading of a text book: it starts a page, and no page ends with it. */
        HEADING
    }

    public static final class Span {
        public final Kind kind;
        public final int start;
        public final int end;
        public final String value;
        public final float size;

        public Span(Kind kind, int start, int end, String value, float size) {
            this.kind = kind;
            this.start = start;
            this.end = end;
            this.value = value;
            this.size = size;
        }
    }

    private final String text;
    private final List<Span> spans;

    public StyledText(String text, List<Span> spans) {
        this.text = text;
        this.spans = Collections.unmodifiableList(spans);
    }

    public static StyledText plain(String text) {
        return new StyledText(text, new ArrayList<Span>());
    }

    public String text() {
        return text;
    }

    public List<Span> spans() {
        return spans;
    }

    public int length() {
        return text.length();
    }

    /** The part from start to end, with the spans that reach into it cut to its bounds. */
    public StyledText slice(int start, int end) {
        int from = Math.max(0, Math.min(start, text.length()));
        int to = Math.max(from, Math.min(end, text.length()));
        List<Span> inside = new ArrayList<Span>();
        for (Span span : spans) {
            int spanStart = Math.max(span.start, from);
            int spanEnd = Math.min(span.end, to);
            if (spanStart < spanEnd) {
                inside.add(new Span(span.kind, spanStart - from, spanEnd - from, span.value, span.size));
            }
        }
        return new StyledText(text.substring(from, to), inside);
    }
}
