package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.StyledText;

/**
 * Sentence bounds in a book's text, for selecting a whole sentence and for reading aloud one
 * sentence at a time. A sentence ends after 。！？!? (or a Latin full stop or an ellipsis before a
 * space or the line's end) and the closing quotes and brackets that follow, and at every line
 * break; a sentence longer than MAX_LENGTH is cut after its last comma within that length, so
 * that speech engines take it and its highlight stays on the screen.
 */
public final class Sentences {
    public static final int MAX_LENGTH = 300;
    private static final String ENDS = "\u3002\uFF01\uFF1F!?\uFF61";
    private static final String PAUSES = "\uFF0C\u3001\uFF1B\uFF1A,;:";
    /** Latin titles whose full stop ends no sentence. */
    private static final String[] TITLES = {"Mr", "Mrs", "Ms", "Dr", "Prof", "St", "Jr", "Sr", "vs"};
    private static final String CLOSERS = "\u201D\u2019\u300D\u300F\uFF09)\u3011\u300B\u3009\"'\uFF02\uFF07]";

    private Sentences() {
    }

    /** Where the sentence that starts at start (or after the blanks there) ends, exclusive. */
    public static int endFrom(CharSequence text, int start) {
        int length = text.length();
        int limit = Math.min(length, start + MAX_LENGTH);
        int lastPause = -1;
        for (int i = start; i < limit; i++) {
            char c = text.charAt(i);
            if (c == '\n' || c == '\r') {
                return i;
            }
            if (endsHere(text, i)) {
                int end = i + 1;
                while (end < length && (isEnd(text.charAt(end)) || CLOSERS.indexOf(text.charAt(end)) >= 0)) {
                    end++;
                }
                return end;
            }
            if (PAUSES.indexOf(c) >= 0) {
                lastPause = i + 1;
            }
        }
        return limit < length && lastPause > start ? lastPause : limit;
    }

    /** The sentence holding offset as {start, end}, blanks around it left out; empty at a blank line. */
    public static int[] around(CharSequence text, int offset) {
        int at = Math.max(0, Math.min(offset, text.length()));
        int start = 0;
        while (true) {
            start = skipBlanks(text, start);
            int end = endFrom(text, start);
            if (at < end || end >= text.length()) {
                if (at < start) {
                    return new int[] {at, at};
                }
                return new int[] {start, trimEnd(text, start, end)};
            }
            start = end;
        }
    }

    /** The next sentence at or after from, as {start, end}; null when only blanks are left. */
    public static int[] next(CharSequence text, int from) {
        int start = skipBlanks(text, from);
        return start < text.length() ? new int[] {start, trimEnd(text, start, endFrom(text, start))} : null;
    }

    private static boolean endsHere(CharSequence text, int i) {
        char c = text.charAt(i);
        if (ENDS.indexOf(c) >= 0) {
            return true;
        }
        if (c != '.' && c != '\u2026') {
            return false;
        }
        // "3.14", "Dr. Smith" and a CJK ellipsis run inside a sentence go on; before a blank or the end they end it.
        if (c == '.' && isTitle(text, i)) {
            return false;
        }
        int after = i + 1;
        while (after < text.length() && (text.charAt(after) == c || CLOSERS.indexOf(text.charAt(after)) >= 0)) {
            after++;
        }
        return after >= text.length() || Character.isWhitespace(text.charAt(after));
    }

    private static boolean isTitle(CharSequence text, int dot) {
        int start = dot;
        while (start > 0 && Character.isLetter(text.charAt(start - 1))) {
            start--;
        }
        String word = text.subSequence(start, dot).toString();
        for (String title : TITLES) {
            if (title.equals(word)) {
                return true;
            }
        }
        return false;
    }

    private static boolean isEnd(char c) {
        return ENDS.indexOf(c) >= 0 || c == '.' || c == '\u2026';
    }

    private static int skipBlanks(CharSequence text, int from) {
        int i = from;
        while (i < text.length() && isBlank(text.charAt(i))) {
            i++;
        }
        return i;
    }

    private static int trimEnd(CharSequence text, int start, int end) {
        int e = end;
        while (e > start && isBlank(text.charAt(e - 1))) {
            e--;
        }
        return e;
    }

    /** Blanks include the ideographic space and the object character that stands for a picture. */
    private static boolean isBlank(char c) {
        return Character.isWhitespace(c) || c == '\u3000' || c == '\u00A0' || c == StyledText.OBJECT;
    }
}
