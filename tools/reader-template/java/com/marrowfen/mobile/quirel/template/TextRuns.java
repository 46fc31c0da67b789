package com.marrowfen.mobile.quirel.template;

import java.util.Arrays;
import java.util.HashMap;
import java.util.Map;

/**
 * The look of each character of a {@link StyledText} (bold, size, link...), as runs of one look,
 * and each paragraph's alignment, margin and first-line indent: what the page composer measures
 * and the painter draws. Equal looks are one object, so a painter can keep one paint per look.
 */
final class TextRuns {
    /** Where a paragraph's lines go. */
    enum Align { START, CENTER, END }

    /** One look of characters. */
    static final class Look {
        final boolean bold;
        final boolean italic;
        final boolean underline;
        final boolean strike;
        final boolean monospace;
        /** The font size relative to the page's. */
        final float size;
        /** 1 raised (superscript), -1 lowered (subscript), 0 on the line. */
        final int shift;
        /** The link's target; null when not a link. */
        final String link;
        final boolean note;
        /** The image's book path; null when not an image. */
        final String image;

        Look(boolean bold, boolean italic, boolean underline, boolean strike, boolean monospace, float size, int shift,
                String link, boolean note, String image) {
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
        }

        String key() {
            return bold + "," + italic + "," + underline + "," + strike + "," + monospace + "," + size + "," + shift + ","
                    + link + "," + note + "," + image;
        }
    }

    private static final float SMALL = 0.75f;

    private final StyledText text;
    /** The look of each character. */
    private final Look[] looks;

    TextRuns(StyledText text) {
        this.text = text;
        int length = text.length();
        looks = new Look[length];
        // Each character's look from the spans over it: few spans cover a page's window.
        boolean[] bold = new boolean[length];
        boolean[] italic = new boolean[length];
        boolean[] underline = new boolean[length];
        boolean[] strike = new boolean[length];
        boolean[] mono = new boolean[length];
        float[] size = new float[length];
        int[] shift = new int[length];
        String[] link = new String[length];
        boolean[] note = new boolean[length];
        String[] image = new String[length];
        Arrays.fill(size, 1f);
        for (StyledText.Span span : text.spans()) {
            for (int i = span.start; i < span.end && i < length; i++) {
                switch (span.kind) {
                    case BOLD: bold[i] = true; break;
                    case ITALIC: italic[i] = true; break;
                    case UNDERLINE: underline[i] = true; break;
                    case STRIKE: strike[i] = true; break;
                    case MONOSPACE: mono[i] = true; break;
                    case SIZE: size[i] *= span.size; break;
                    case SUPERSCRIPT: shift[i] = 1; size[i] *= SMALL; break;
                    case SUBSCRIPT: shift[i] = -1; size[i] *= SMALL; break;
                    case LINK: link[i] = span.value; underline[i] = true; break;
                    case NOTE_LINK: link[i] = span.value; note[i] = true; break;
                    case IMAGE: image[i] = span.value; break;
                    default: break;
                }
            }
        }
        Map<String, Look> known = new HashMap<String, Look>();
        for (int i = 0; i < length; i++) {
            Look look = new Look(bold[i], italic[i], underline[i], strike[i], mono[i], size[i], shift[i], link[i], note[i], image[i]);
            Look same = known.get(look.key());
            if (same == null) {
                known.put(look.key(), look);
                same = look;
            }
            looks[i] = same;
        }
    }

    StyledText text() {
        return text;
    }

    Look lookAt(int i) {
        return looks[i];
    }

    /** The end of the run of one look that starts at start, at most limit. */
    int runEnd(int start, int limit) {
        int end = start + 1;
        while (end < limit && looks[end] == looks[start]) {
            end++;
        }
        return end;
    }

    /** The alignment of the paragraph starting at start. */
    Align alignAt(int start) {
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

    /** How many quotations the paragraph starting at start lies in. */
    int quoteDepthAt(int start) {
        int depth = 0;
        for (StyledText.Span span : text.spans()) {
            if (span.kind == StyledText.Kind.QUOTE && span.start <= start && start < span.end) {
                depth++;
            }
        }
        return depth;
    }

    /** The book's own first-line indent of the paragraph starting at start, in em; NaN when it sets none. */
    float indentAt(int start) {
        float indent = Float.NaN;
        for (StyledText.Span span : text.spans()) {
            if (span.kind == StyledText.Kind.INDENT && span.start <= start && start < span.end) {
                indent = span.size;
            }
        }
        return indent;
    }
}
