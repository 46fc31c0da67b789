package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.CjkText;

/**
 * How a selection's handles move it: by a character in Chinese and Japanese text, by a whole word
 * in Latin text (letters, digits and the apostrophes and hyphens inside a word), and never so far
 * that the selection is empty or its ends swap.
 */
public final class SelectionBounds {
    private SelectionBounds() {
    }

    /** The character or word at an offset: [start, end). */
    public static int[] unitAt(CharSequence text, int offset) {
        int at = Math.max(0, Math.min(text.length() - 1, offset));
        if (!isWordChar(text, at)) {
            return new int[] {at, at + 1};
        }
        int start = at;
        while (start > 0 && isWordChar(text, start - 1)) {
            start--;
        }
        int end = at + 1;
        while (end < text.length() && isWordChar(text, end)) {
            end++;
        }
        return new int[] {start, end};
    }

    /**
     * The selection [from, to) once one of its handles is dragged to an offset: the start handle
     * takes the start of the unit there, the end handle its end; at least the unit at the other
     * end stays selected.
     */
    public static int[] drag(CharSequence text, int from, int to, boolean startHandle, int offset) {
        int[] unit = unitAt(text, offset);
        if (startHandle) {
            int last = unitAt(text, to - 1)[0];
            return new int[] {Math.min(unit[0], last), to};
        }
        int first = unitAt(text, from)[1];
        return new int[] {from, Math.max(unit[1], first)};
    }

    /** A letter or digit of a Latin word, or an apostrophe or hyphen between two of them. */
    private static boolean isWordChar(CharSequence text, int i) {
        char c = text.charAt(i);
        if (CjkText.isWide(c)) {
            return false;
        }
        if (Character.isLetterOrDigit(c)) {
            return true;
        }
        boolean joiner = c == '\'' || c == '\u2019' || c == '-';
        return joiner && i > 0 && i + 1 < text.length() && isLatinLetter(text.charAt(i - 1)) && isLatinLetter(text.charAt(i + 1));
    }

    private static boolean isLatinLetter(char c) {
        return !CjkText.isWide(c) && Character.isLetterOrDigit(c);
    }
}
