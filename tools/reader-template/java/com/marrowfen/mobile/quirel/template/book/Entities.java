package com.marrowfen.mobile.quirel.template.book;

import java.util.HashMap;
import java.util.Map;

/**
 * Character references of book markup: numeric ones and the named ones that e-books use. An
 * unknown name stays as written; a number that is no character becomes U+FFFD.
 */
public final class Entities {
    private static final Map<String, String> NAMED = new HashMap<String, String>();

    static {
        String[] pairs = {
            "amp", "&", "lt", "<", "gt", ">", "quot", "\"", "apos", "'", "nbsp", "\u00A0", "shy", "\u00AD",
            "ensp", "\u2002", "emsp", "\u2003", "thinsp", "\u2009", "zwnj", "\u200C", "zwj", "\u200D",
            "mdash", "\u2014", "ndash", "\u2013", "hellip", "\u2026", "lsquo", "\u2018", "rsquo", "\u2019",
            "ldquo", "\u201C", "rdquo", "\u201D", "sbquo", "\u201A", "bdquo", "\u201E", "laquo", "\u00AB",
            "raquo", "\u00BB", "lsaquo", "\u2039", "rsaquo", "\u203A", "middot", "\u00B7", "bull", "\u2022",
            "copy", "\u00A9", "reg", "\u00AE", "trade", "\u2122", "deg", "\u00B0", "times", "\u00D7",
            "divide", "\u00F7", "para", "\u00B6", "sect", "\u00A7", "dagger", "\u2020", "Dagger", "\u2021",
            "prime", "\u2032", "Prime", "\u2033", "iexcl", "\u00A1", "iquest", "\u00BF", "euro", "\u20AC",
            "pound", "\u00A3", "yen", "\u00A5", "cent", "\u00A2", "frac12", "\u00BD", "frac14", "\u00BC",
            "frac34", "\u00BE", "sup1", "\u00B9", "sup2", "\u00B2", "sup3", "\u00B3", "eacute", "\u00E9",
            "egrave", "\u00E8", "aacute", "\u00E1", "agrave", "\u00E0", "uuml", "\u00FC", "ouml", "\u00F6",
            "auml", "\u00E4", "ccedil", "\u00E7", "szlig", "\u00DF", "larr", "\u2190", "rarr", "\u2192"};
        for (int i = 0; i < pairs.length; i += 2) {
            NAMED.put(pairs[i], pairs[i + 1]);
        }
    }

    private Entities() {
    }

    public static String decode(String text) {
        int amp = text.indexOf('&');
        if (amp < 0) {
            return text;
        }
        StringBuilder out = new StringBuilder(text.length());
        int from = 0;
        while (amp >= 0) {
            out.append(text, from, amp);
            int semicolon = referenceEnd(text, amp + 1);
            String replacement = semicolon < 0 ? null : character(text.substring(amp + 1, semicolon));
            if (replacement == null) {
                out.append('&');
                from = amp + 1;
            } else {
                out.append(replacement);
                from = semicolon + 1;
            }
            amp = text.indexOf('&', from);
        }
        return out.append(text, from, text.length()).toString();
    }

    /** The ";" that ends a reference starting at from; -1 when none follows within a name's length. */
    private static int referenceEnd(String text, int from) {
        int limit = Math.min(text.length(), from + 32);
        for (int i = from; i < limit; i++) {
            char c = text.charAt(i);
            if (c == ';') {
                return i;
            }
            if (!Character.isLetterOrDigit(c) && c != '#') {
                return -1;
            }
        }
        return -1;
    }

    private static String character(String name) {
        if (name.startsWith("#")) {
            boolean hex = name.startsWith("#x") || name.startsWith("#X");
            try {
                int code = Integer.parseInt(name.substring(hex ? 2 : 1), hex ? 16 : 10);
                return Character.isValidCodePoint(code) && code != 0 && !(code >= 0xD800 && code <= 0xDFFF)
                        ? new String(Character.toChars(code)) : "\uFFFD";
            } catch (NumberFormatException notNumber) {
                return "\uFFFD";
            }
        }
        return NAMED.get(name);
    }
}
