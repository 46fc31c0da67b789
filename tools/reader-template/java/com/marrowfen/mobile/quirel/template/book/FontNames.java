package com.marrowfen.mobile.quirel.template.book;

import java.util.Locale;

/**
 * A book's font-family names as the reader can honour them: the generic family a named font
 * belongs to (宋体 and 楷体 are serif, 黑体 and 雅黑 sans), or a font file the book embeds.
 */
public final class FontNames {
    public static final String SERIF = "serif";
    public static final String SANS = "sans-serif";
    public static final String MONOSPACE = "monospace";
    /** Before the book path of an embedded font's file. */
    public static final String EMBEDDED = "embedded:";

    private static final String[] SERIF_NAMES = {"serif", "song", "宋", "ming", "明", "kai", "楷", "fangsong", "仿宋", "mincho",
        "times", "georgia", "garamond"};
    private static final String[] SANS_NAMES = {"sans", "hei", "黑", "yahei", "雅黑", "pingfang", "苹方", "gothic", "arial",
        "helvetica", "roboto"};
    private static final String[] MONOSPACE_NAMES = {"mono", "courier", "consolas"};

    private FontNames() {
    }

    /** The generic family of a font name (lower case); null when the name says nothing of it. */
    public static String generic(String family) {
        if (family == null) {
            return null;
        }
        String name = family.toLowerCase(Locale.ROOT);
        if (containsAny(name, MONOSPACE_NAMES)) {
            return MONOSPACE;
        }
        // "sans" before "serif": sans-serif contains both.
        if (containsAny(name, SANS_NAMES)) {
            return SANS;
        }
        return containsAny(name, SERIF_NAMES) ? SERIF : null;
    }

    private static boolean containsAny(String name, String[] parts) {
        for (String part : parts) {
            if (name.contains(part)) {
                return true;
            }
        }
        return false;
    }
}
