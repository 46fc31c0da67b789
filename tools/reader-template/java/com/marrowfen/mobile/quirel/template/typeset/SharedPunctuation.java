package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.CjkText;

/**
 * Punctuation that Chinese and Latin fonts both have (dashes, ellipses, curly quotes, the middle
 * dot, the wave dash) and that each draws its own way: a Latin font's dash is short with a gap
 * between two, its ellipsis sits on the baseline and its quotes are narrow, where Chinese print
 * has a continuous two-em dash, dots centred on the em box and full-width quotes. A phone's
 * default font takes these characters before its Chinese font does, so the typesetter tells
 * which of them stand in Chinese text, to be set as the Chinese font sets them: each in an em
 * box of its own, in the {@link Form} Chinese print gives it; in Latin text they keep their
 * Latin glyphs.
 */
public final class SharedPunctuation {
    /** — ― ─ … ‥ ⋯ ‘ ’ “ ” · ‧ ～ 〜. */
    private static final String SHARED = "\u2014\u2015\u2500\u2026\u2025\u22EF\u2018\u2019\u201C\u201D\u00B7\u2027\uFF5E\u301C";

    /** How a shared character stands in its em box in Chinese text. */
    public enum Form {
        /** A rule across the whole box at its middle: two make one unbroken two-em dash. */
        RULE,
        /** Dots spread over the box at its middle height (three for …, two for ‥). */
        DOTS,
        /** One dot at the box's centre. */
        DOT,
        /** The glyph at the box's right edge, against the text it opens. */
        OPENING,
        /** The glyph at the box's left edge, against the text it closes. */
        CLOSING,
        /** The glyph in the box's middle. */
        CENTRED
    }

    private SharedPunctuation() {
    }

    /** The form of a shared character; null for any other. */
    public static Form formOf(char c) {
        switch (c) {
            case '\u2014': case '\u2015': case '\u2500': return Form.RULE;
            case '\u2026': case '\u2025': case '\u22EF': return Form.DOTS;
            case '\u00B7': case '\u2027': return Form.DOT;
            case '\u2018': case '\u201C': return Form.OPENING;
            case '\u2019': case '\u201D': return Form.CLOSING;
            case '\uFF5E': case '\u301C': return Form.CENTRED;
            default: return null;
        }
    }

    /** How many dots a character of {@link Form#DOTS} has. */
    public static int dotsOf(char c) {
        return c == '\u2025' ? 2 : 3;
    }

    public static boolean isShared(char c) {
        return SHARED.indexOf(c) >= 0;
    }

    /**
     * Which characters of a text are shared punctuation in Chinese text: those whose nearest
     * character before or after (past other shared punctuation and spaces, within the paragraph)
     * is Chinese. Quotes go by pairs: when either quote of a pair touches Chinese, both are set
     * as Chinese, so that a quotation of English inside Chinese text has full-width quotes on
     * both sides, and a Chinese word quoted in English text has them too.
     */
    public static boolean[] inChinese(CharSequence text) {
        boolean[] chinese = new boolean[text.length()];
        int[] open = new int[2];
        open[0] = -1;
        open[1] = -1;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == '\n') {
                open[0] = -1;
                open[1] = -1;
            }
            if (!isShared(c)) {
                continue;
            }
            chinese[i] = CjkText.isWide(neighbour(text, i, -1)) || CjkText.isWide(neighbour(text, i, 1));
            int family = c == '\u201C' || c == '\u201D' ? 0 : c == '\u2018' || c == '\u2019' ? 1 : -1;
            if (family < 0) {
                continue;
            }
            if (c == '\u201C' || c == '\u2018') {
                open[family] = i;
            } else if (open[family] >= 0) {
                boolean pair = chinese[i] || chinese[open[family]];
                chinese[i] = pair;
                chinese[open[family]] = pair;
                open[family] = -1;
            }
        }
        return chinese;
    }

    /** The nearest character that is no shared punctuation nor space, in a direction; a line feed at the paragraph's end. */
    private static char neighbour(CharSequence text, int i, int step) {
        for (int j = i + step; j >= 0 && j < text.length(); j += step) {
            char c = text.charAt(j);
            if (c == '\n') {
                break;
            }
            if (!isShared(c) && c != ' ' && c != '\u00A0') {
                return c;
            }
        }
        return '\n';
    }
}
