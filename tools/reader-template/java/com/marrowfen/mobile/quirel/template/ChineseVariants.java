package com.marrowfen.mobile.quirel.template;

import java.nio.charset.Charset;
import java.util.Arrays;

/**
 * Converts Chinese text between its simplified and traditional forms phrase by phrase: at each
 * place the longest phrase of the table that matches is converted (头发 to 頭髮, 发展 to 發展),
 * else the character alone. The table (built with the template from OpenCC's dictionaries) holds
 * "key TAB value" lines sorted as Java compares strings, values as long as their keys, so the
 * converted text keeps every offset of the book's own.
 */
final class ChineseVariants {
    /** The tables as the template names them in the package folder. */
    static final String TO_TRADITIONAL = "s2t.variants";
    static final String TO_SIMPLIFIED = "t2s.variants";

    private final String table;
    /** Where each line starts, and one past the end. */
    private final int[] lines;

    ChineseVariants(byte[] utf8) {
        table = new String(utf8, Charset.forName("UTF-8"));
        int[] starts = new int[1024];
        int count = 0;
        for (int at = 0; at < table.length(); at = table.indexOf('\n', at) + 1) {
            if (count + 1 >= starts.length) {
                starts = Arrays.copyOf(starts, starts.length * 2);
            }
            starts[count++] = at;
            if (table.indexOf('\n', at) < 0) {
                break;
            }
        }
        starts[count] = table.length();
        lines = Arrays.copyOf(starts, count + 1);
    }

    /** The text converted; as long as the text. */
    String convert(CharSequence text) {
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
            int tab = table.indexOf('\t', lines[line]);
            int length = tab - lines[line];
            table.getChars(tab + 1, tab + 1 + length, out, i);
            i += length;
        }
        return new String(out);
    }

    /** The line of the longest key that the text has at position at; -1 when none. */
    private int longestAt(CharSequence text, int at) {
        // Keys that are prefixes of the text sort before it; the first one met going back is the longest.
        int low = 0;
        int high = lines.length - 1;
        while (low < high) {
            int middle = (low + high) >>> 1;
            if (compareKey(middle, text, at) <= 0) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        for (int line = low - 1; line >= 0; line--) {
            int shared = sharedLength(line, text, at);
            if (shared == 0) {
                return -1;
            }
            if (shared == keyLength(line)) {
                return line;
            }
        }
        return -1;
    }

    /** The key of a line against the text from at: negative when the key sorts first (a prefix of the text does). */
    private int compareKey(int line, CharSequence text, int at) {
        int start = lines[line];
        int length = keyLength(line);
        for (int i = 0; i < length; i++) {
            if (at + i >= text.length()) {
                return 1;
            }
            int difference = table.charAt(start + i) - text.charAt(at + i);
            if (difference != 0) {
                return difference;
            }
        }
        return -1;
    }

    private int sharedLength(int line, CharSequence text, int at) {
        int start = lines[line];
        int length = keyLength(line);
        int shared = 0;
        while (shared < length && at + shared < text.length() && table.charAt(start + shared) == text.charAt(at + shared)) {
            shared++;
        }
        return shared;
    }

    private int keyLength(int line) {
        return table.indexOf('\t', lines[line]) - lines[line];
    }
}
