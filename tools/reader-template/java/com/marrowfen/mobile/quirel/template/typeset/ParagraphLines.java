package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.CjkText;
import java.util.ArrayList;
import java.util.List;

/**
 * Breaks one paragraph into lines as a careful Chinese typesetter does: lines may break between
 * any two wide characters and after spaces, never before closing punctuation nor after opening
 * punctuation, never inside a "——" or "……"; full lines are justified by spreading the room
 * left over the gaps between characters (not only at spaces); adjacent punctuation may be set
 * half-width. Widths come from the caller, so the rules run anywhere.
 */
public final class ParagraphLines {
    /** Characters that must not start a line: closing brackets and quotes, stops, small kana, iteration marks. */
    public static final String NO_LINE_START = "\uFF0C\u3002\u3001\uFF1B\uFF1A\uFF01\uFF1F\u300D\u300F\uFF09\u300B\u3009\u3011\u3015"
            + "\u3017\u3019\u301B\uFF5D\u301E\u2019\u201D\u2026\u2025\u30FB\u30FC\u3041\u3043\u3045\u3047\u3049\u3063\u3083"
            + "\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u3005\u309D\u309E"
            + "\u30FD\u30FE\u301C\uFF5E\u2010\u2013\u00B7!%),.:;?]}\u00B0\u2103\uFF0E\uFF3D";
    /** Characters that must not end a line: opening brackets and quotes. */
    public static final String NO_LINE_END = "\u300C\u300E\uFF08\u300A\u3008\u3010\u3014\u3016\u3018\u301A\uFF5B\u301D\u2018\u201C([{"
            + "\uFF3B\u00A3\u00A5$\uFF04";
    /** Marks set in pairs that a line must not split. */
    private static final String INSEPARABLE = "\u2014\u2026\u2025";
    private static final String OPENING = "\u300C\u300E\uFF08\u300A\u3008\u3010\u3014\u3016\u3018\u301A\uFF5B\u2018\u201C";
    private static final String CLOSING = "\u300D\u300F\uFF09\u300B\u3009\u3011\u3015\u3017\u3019\u301B\uFF5D\u2019\u201D"
            + "\uFF0C\u3002\u3001";

    /** How lines are set. */
    public static final class Options {
        public final boolean justify;
        public final boolean compressPunctuation;
        /** The width of a full-width character: only punctuation this wide is compressed. */
        public final float em;

        public Options(boolean justify, boolean compressPunctuation, float em) {
            this.justify = justify;
            this.compressPunctuation = compressPunctuation;
            this.em = em;
        }
    }

    /** One line: characters start to end (trailing spaces included), and where each is drawn. */
    public static final class Line {
        public final int start;
        public final int end;
        /** The x of each character from start, from the line box's left edge. */
        public final float[] x;
        /** The width the characters take, trailing spaces left out. */
        public final float width;

        public Line(int start, int end, float[] x, float width) {
            this.start = start;
            this.end = end;
            this.x = x;
            this.width = width;
        }
    }

    private ParagraphLines() {
    }

    /**
     * The lines of text[start, end), one paragraph without its line end. advances holds each
     * character's width from index 0 = start; the first line starts indent further right; keep,
     * when not null, marks from index 0 = start the characters no line may start with (inside a
     * ruby's base text).
     */
    public static List<Line> lines(CharSequence text, int start, int end, float[] advances, float width, float indent,
            Options options, boolean[] keep) {
        float[] widths = new float[end - start];
        float[] leftTrim = new float[end - start];
        System.arraycopy(advances, 0, widths, 0, widths.length);
        if (options.compressPunctuation) {
            compress(text, start, end, widths, leftTrim, options.em);
        }
        List<Line> lines = new ArrayList<Line>();
        int lineStart = start;
        while (lineStart < end) {
            float room = width - (lines.isEmpty() ? indent : 0);
            float used = 0;
            int i = lineStart;
            int lastBreak = -1;
            while (i < end) {
                if (i > lineStart && canBreakBefore(text, i) && (keep == null || !keep[i - start])) {
                    lastBreak = i;
                }
                if (used + widths[i - start] > room && i > lineStart && !isSpace(text.charAt(i))) {
                    break;
                }
                used += widths[i - start];
                i++;
            }
            int lineEnd = i >= end ? end : lastBreak > lineStart ? lastBreak : i;
            if (lineEnd < end && Character.isLowSurrogate(text.charAt(lineEnd)) && lineEnd - 1 > lineStart) {
                lineEnd--;
            }
            lines.add(place(text, start, lineStart, lineEnd, widths, leftTrim, room, options.justify && lineEnd < end));
            lineStart = lineEnd;
        }
        return lines;
    }

    /** Whether a line may end before the character at i. */
    public static boolean canBreakBefore(CharSequence text, int i) {
        char before = text.charAt(i - 1);
        char c = text.charAt(i);
        if (isSpace(c) || Character.isLowSurrogate(c) || NO_LINE_START.indexOf(c) >= 0 || NO_LINE_END.indexOf(before) >= 0
                || c == before && INSEPARABLE.indexOf(c) >= 0) {
            return false;
        }
        return isSpace(before) || CjkText.isWide(before) || CjkText.isWide(c) || before == '-' && Character.isLetter(c);
    }

    private static Line place(CharSequence text, int paragraphStart, int start, int end, float[] widths, float[] leftTrim,
            float room, boolean justify) {
        int visibleEnd = end;
        while (visibleEnd > start && isSpace(text.charAt(visibleEnd - 1))) {
            visibleEnd--;
        }
        float natural = 0;
        int gaps = 0;
        for (int i = start; i < visibleEnd; i++) {
            natural += widths[i - paragraphStart];
            if (i > start && isStretchable(text, i)) {
                gaps++;
            }
        }
        float extra = justify && gaps > 0 && natural < room ? (room - natural) / gaps : 0f;
        float[] x = new float[end - start];
        float pen = 0;
        for (int i = start; i < end; i++) {
            if (i > start && i < visibleEnd && isStretchable(text, i)) {
                pen += extra;
            }
            x[i - start] = pen - leftTrim[i - paragraphStart];
            pen += widths[i - paragraphStart];
        }
        return new Line(start, end, x, natural + extra * gaps);
    }

    /** Whether justification may widen the gap before the character at i: not inside a Latin word, nor a dash or ellipsis pair. */
    private static boolean isStretchable(CharSequence text, int i) {
        char before = text.charAt(i - 1);
        char c = text.charAt(i);
        return !Character.isLowSurrogate(c) && !(c == before && INSEPARABLE.indexOf(c) >= 0)
                && (isSpace(before) || CjkText.isWide(before) || CjkText.isWide(c));
    }

    /**
     * Half-width punctuation where two marks meet: a closing mark or stop before another mark
     * loses its right half, an opening mark after an opening mark its left half.
     */
    private static void compress(CharSequence text, int start, int end, float[] widths, float[] leftTrim, float em) {
        for (int i = start; i + 1 < end; i++) {
            char c = text.charAt(i);
            char next = text.charAt(i + 1);
            boolean fullWidth = widths[i - start] >= em * 0.9f;
            if (CLOSING.indexOf(c) >= 0 && (OPENING.indexOf(next) >= 0 || CLOSING.indexOf(next) >= 0) && fullWidth) {
                widths[i - start] /= 2;
            } else if (OPENING.indexOf(c) >= 0 && OPENING.indexOf(next) >= 0 && widths[i + 1 - start] >= em * 0.9f) {
                leftTrim[i + 1 - start] = widths[i + 1 - start] / 2;
                widths[i + 1 - start] /= 2;
            }
        }
    }

    private static boolean isSpace(char c) {
        return c == ' ' || c == '\t';
    }
}
