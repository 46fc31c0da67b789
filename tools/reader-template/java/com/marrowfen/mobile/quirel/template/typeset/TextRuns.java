package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.StyledText;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeSet;

/**
 * The look of each character of a {@link StyledText} (bold, size, link...), as runs of one look,
 * and each paragraph's alignment, margin and first-line indent: what the page composer measures
 * and the painter draws. Equal looks are one object, so a painter can keep one paint per look.
 */
public final class TextRuns {
    /** Where a paragraph's lines go. */
    public enum Align { START, CENTER, END }

    /** One look of characters. */
    public static final class Look {
        public final boolean bold;
        public final boolean italic;
        public final boolean underline;
        public final boolean strike;
        public final boolean monospace;
        /** The font size relative to the page's. */
        public final float size;
        /** 1 raised (superscript), -1 lowered (subscript), 0 on the line. */
        public final int shift;
        /** The link's target; null when not a link. */
        public final String link;
        public final boolean note;
        /** The image's book path; null when not an image. */
        public final String image;
        /** The book's font as {@link FontNames} names it; null for the reader's. */
        public final String font;
        /** Punctuation of Chinese text that Latin fonts have too: set in an em box as Chinese print sets it ({@link SharedPunctuation}). */
        public final boolean chinesePunctuation;

        public Look(boolean bold, boolean italic, boolean underline, boolean strike, boolean monospace, float size, int shift,
                String link, boolean note, String image, String font) {
            this(bold, italic, underline, strike, monospace, size, shift, link, note, image, font, false);
        }

        public Look(boolean bold, boolean italic, boolean underline, boolean strike, boolean monospace, float size, int shift,
                String link, boolean note, String image, String font, boolean chinesePunctuation) {
            this.bold = bold;
            this.italic = italic;
            this.underline = underline;
            this.strike = strike;
            this.monospace = monospace;
            this.size = size;
            this.shift = shift;
            this.link = link;
            this.note = note;
            this.image = image;
            this.font = font;
            this.chinesePunctuation = chinesePunctuation;
        }

        public String key() {
            return bold + "," + italic + "," + underline + "," + strike + "," + monospace + "," + size + "," + shift + ","
                    + link + "," + note + "," + image + "," + font + "," + chinesePunctuation;
        }

        /** The same look for punctuation of Chinese text. */
        Look asChinesePunctuation() {
            return new Look(bold, italic, underline, strike, monospace, size, shift, link, note, image, font, true);
        }
    }

    private static final float SMALL = 0.75f;
    private static final float RUBY_SIZE = 0.5f;

    private final StyledText text;
    /** The look of each character. */
    private final Look[] looks;

    public TextRuns(StyledText text) {
        this.text = text;
        int length = text.length();
        looks = new Look[length];
        // The look changes only where a span starts or ends: one look for each stretch between.
        TreeSet<Integer> borders = new TreeSet<Integer>();
        borders.add(0);
        borders.add(length);
        for (StyledText.Span span : text.spans()) {
            borders.add(Math.min(span.start, length));
            borders.add(Math.min(span.end, length));
        }
        Map<String, Look> known = new HashMap<String, Look>();
        Integer from = borders.first();
        for (Integer to = borders.higher(from); to != null; from = to, to = borders.higher(to)) {
            Arrays.fill(looks, from, to, interned(known, lookOver(text, from)));
        }
        boolean[] chinese = SharedPunctuation.inChinese(text.text());
        for (int i = 0; i < length; i++) {
            if (chinese[i] && looks[i].image == null) {
                looks[i] = interned(known, looks[i].asChinesePunctuation());
            }
        }
    }

    private static Look interned(Map<String, Look> known, Look look) {
        Look same = known.get(look.key());
        if (same == null) {
            known.put(look.key(), look);
            same = look;
        }
        return same;
    }

    /** The look the spans give the character at. */
    private static Look lookOver(StyledText text, int at) {
        boolean bold = false;
        boolean italic = false;
        boolean underline = false;
        boolean strike = false;
        boolean mono = false;
        float size = 1f;
        int shift = 0;
        String link = null;
        boolean note = false;
        String image = null;
        String font = null;
        for (StyledText.Span span : text.spans()) {
            if (span.start > at || at >= span.end) {
                continue;
            }
            switch (span.kind) {
                case BOLD: bold = true; break;
                case ITALIC: italic = true; break;
                case UNDERLINE: underline = true; break;
                case STRIKE: strike = true; break;
                case MONOSPACE: mono = true; break;
                case SIZE: size *= span.size; break;
                case SUPERSCRIPT: shift = 1; size *= SMALL; break;
                case SUBSCRIPT: shift = -1; size *= SMALL; break;
                case LINK: link = span.value; underline = true; break;
                case NOTE_LINK: link = span.value; note = true; break;
                case IMAGE: image = span.value; break;
                // Inner elements' spans come first: the innermost font wins.
                case FONT: font = font == null ? span.value : font; break;
                default: break;
            }
        }
        return new Look(bold, italic, underline, strike, mono, size, shift, link, note, image, font);
    }

    public StyledText text() {
        return text;
    }

    /** The look of ruby set over characters of a look: half their size. */
    public static Look rubyLook(Look base) {
        return new Look(false, false, false, false, false, base.size * RUBY_SIZE, 0, null, false, null, base.font);
    }

    /** The ruby whose base text starts in [start, end). */
    public List<StyledText.Span> rubiesIn(int start, int end) {
        List<StyledText.Span> found = new ArrayList<StyledText.Span>();
        for (StyledText.Span span : text.spans()) {
            if (span.kind == StyledText.Kind.RUBY && span.start >= start && span.start < end) {
                found.add(span);
            }
        }
        return found;
    }

    public Look lookAt(int i) {
        return looks[i];
    }

    /** The end of the run of one look that starts at start, at most limit. */
    public int runEnd(int start, int limit) {
        int end = start + 1;
        while (end < limit && looks[end] == looks[start]) {
            end++;
        }
        return end;
    }

    /** The alignment of the paragraph starting at start. */
    public Align alignAt(int start) {
        for (StyledText.Span span : text.spans()) {
            if (span.start <= start && start < span.end) {
                if (span.kind == StyledText.Kind.CENTER) {
                    return Align.CENTER;
                }
                if (span.kind == StyledText.Kind.RIGHT) {
                    return Align.END;
                }
            }
        }
        return Align.START;
    }

    /** Whether the paragraph starting at start is a chapter heading of a text book. */
    public boolean isHeadingAt(int start) {
        for (StyledText.Span span : text.spans()) {
            if (span.kind == StyledText.Kind.HEADING && span.start <= start && start < span.end) {
                return true;
            }
        }
        return false;
    }

    /** How many quotations the paragraph starting at start lies in. */
    public int quoteDepthAt(int start) {
        int depth = 0;
        for (StyledText.Span span : text.spans()) {
            if (span.kind == StyledText.Kind.QUOTE && span.start <= start && start < span.end) {
                depth++;
            }
        }
        return depth;
    }

    /** The book's own first-line indent of the paragraph starting at start, in em; NaN when it sets none. */
    public float indentAt(int start) {
        float indent = Float.NaN;
        for (StyledText.Span span : text.spans()) {
            if (span.kind == StyledText.Kind.INDENT && span.start <= start && start < span.end) {
                indent = span.size;
            }
        }
        return indent;
    }
}
