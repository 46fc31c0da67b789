package com.marrowfen.mobile.quirel.template.variants;

import java.nio.charset.Charset;
import java.util.Arrays;

/**
 * Converts Chinese text between its simplified and traditional forms phrase by phrase: at each
 * place the longest phrase of the table that matches is converted (头发 to 頭髮, 发展 to 發展),
 * else the character alone. The table (built with the template from OpenCC's dictionaries) holds
 * "key TAB value" lines sorted as Java compares strings, values as long as their keys, so the
 * converted text keeps every offset of the book's own.
 */
public final class ChineseVariants {
    /** The tables as the template names them in the package folder. */
    public static final String TO_TRADITIONAL = "s2t.variants";
    public static final String TO_SIMPLIFIED = "t2s.variants";

    private final String table;
    /** Where each line starts, and one past the end. */
    private final int[] lines;
    /** Where each line's key ends (its tab). */
    private final int[] tabs;
    /** The keys' distinct first characters in order, and the first line of each (one more: the end). */
    private final char[] firsts;
    private final int[] firstLines;

    public ChineseVariants(byte[] utf8) {
        table = new String(utf8, Charset.forName("UTF-8"));
        int[] starts = new int[1024];
        int count = 0;
        for (int at = 0; at < table.length();) {
            int tab = table.indexOf('\t', at);
            int end = table.indexOf('\n', at);
            if (tab < 0 || end < 0 || tab > end) {
                break;
            }
            if (count + 1 >= starts.length) {
                starts = Arrays.copyOf(starts, starts.length * 2);
            }
            starts[count++] = at;
            at = end + 1;
        }
        lines = Arrays.copyOf(starts, count);
        tabs = new int[count];
        char[] distinct = new char[count];
        int[] firstStarts = new int[count + 1];
        int kinds = 0;
        for (int i = 0; i < count; i++) {
            tabs[i] = table.indexOf('\t', lines[i]);
            char first = table.charAt(lines[i]);
            if (kinds == 0 || distinct[kinds - 1] != first) {
                distinct[kinds] = first;
                firstStarts[kinds++] = i;
            }
        }
        firstStarts[kinds] = count;
        firsts = Arrays.copyOf(distinct, kinds);
        firstLines = Arrays.copyOf(firstStarts, kinds + 1);
    }

    /** The text converted; as long as the text. */
    public String convert(CharSequence text) {
        char[] out = new char[text.length()];
        for (int i = 0; i < out.length;) {
            int line = longestAt(text, i);
            if (line < 0) {
                int step = Character.isHighSurrogate(text.charAt(i)) && i + 1 < out.length ? 2 : 1;
                for (int j = 0; j < step; j++) {
                    out[i + j] = text.charAt(i + j);
                }
                i += step;
                continue;
            }
            int length = tabs[line] - lines[line];
            table.getChars(tabs[line] + 1, tabs[line] + 1 + length, out, i);
            i += length;
        }
        return new String(out);
    }

    /**
     * The line of the longest key that the text has at position at; -1 when none. The keys that
     * begin with the text's next length characters are narrowed down one length at a time; the
     * first of them is the key of exactly that length when there is one.
     */
    private int longestAt(CharSequence text, int at) {
        int first = Arrays.binarySearch(firsts, text.charAt(at));
        if (first < 0) {
            return -1;
        }
        int low = firstLines[first];
        int high = firstLines[first + 1];
        int found = tabs[low] - lines[low] == 1 ? low : -1;
        for (int length = 2; at + length <= text.length(); length++) {
            low = bound(low, high, text, at, length, false);
            high = bound(low, high, text, at, length, true);
            if (low >= high) {
                break;
            }
            if (tabs[low] - lines[low] == length) {
                found = low;
            }
        }
        return found;
    }

    /**
     * In [low, high), the first line whose key's first length characters come after the text's
     * (after) or do not come before them (not after); a shorter key counts as coming before.
     */
    private int bound(int low, int high, CharSequence text, int at, int length, boolean after) {
        while (low < high) {
            int middle = (low + high) >>> 1;
            int order = comparePrefix(middle, text, at, length);
            if (order < 0 || after && order == 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }

    private int comparePrefix(int line, CharSequence text, int at, int length) {
        int start = lines[line];
        int keyLength = tabs[line] - start;
        for (int i = 0; i < length; i++) {
            if (i >= keyLength) {
                return -1;
            }
            int difference = table.charAt(start + i) - text.charAt(at + i);
            if (difference != 0) {
                return difference;
            }
        }
        return 0;
    }
}
