package com.marrowfen.mobile.quirel.template.book;

import java.io.ByteArrayOutputStream;
import java.nio.charset.Charset;
import java.util.Locale;

/**
 * Names of the files below a book folder as the package holds them. The APK packer silently
 * drops files whose path looks like source control or source code, so the unpack tool writes
 * such segments as "%" and the hexadecimal of their UTF-8 bytes; this class makes and reverses
 * that form, one path segment at a time.
 */
public final class BookPaths {
    private static final Charset UTF_8 = Charset.forName("UTF-8");
    private static final String[] DROPPED_NAMES = {
        "cvs", ".svn", "sccs", "meta-inf", "overview.html", "package.html", "thumbs.db", "picasa.ini"};
    private static final String[] DROPPED_EXTENSIONS = {
        "aidl", "rs", "fs", "rsh", "d", "java", "scala", "class", "scc", "swp"};
    private static final char[] HEX = "0123456789abcdef".toCharArray();

    private BookPaths() {
    }

    /** The packaged form of a book-relative path. */
    public static String escape(String path) {
        StringBuilder out = new StringBuilder(path.length() + 16);
        for (String segment : path.split("/", -1)) {
            appendSeparated(out, needsEscaping(segment) ? hexOf(segment) : segment);
        }
        return out.substring(1);
    }

    /** The book's own path for a packaged one. */
    public static String unescape(String path) {
        StringBuilder out = new StringBuilder(path.length());
        for (String segment : path.split("/", -1)) {
            appendSeparated(out, segment.startsWith("%") ? decoded(segment) : segment);
        }
        return out.substring(1);
    }

    public static boolean needsEscaping(String segment) {
        if (segment.startsWith(".") || segment.startsWith("_") || segment.startsWith("%") || segment.endsWith("~")) {
            return true;
        }
        String lower = segment.toLowerCase(Locale.ROOT);
        for (String name : DROPPED_NAMES) {
            if (lower.equals(name)) {
                return true;
            }
        }
        int dot = lower.lastIndexOf('.');
        if (dot >= 0) {
            String extension = lower.substring(dot + 1);
            for (String dropped : DROPPED_EXTENSIONS) {
                if (extension.equals(dropped)) {
                    return true;
                }
            }
        }
        return false;
    }

    private static void appendSeparated(StringBuilder out, String segment) {
        out.append('/').append(segment);
    }

    private static String hexOf(String segment) {
        byte[] bytes = segment.getBytes(UTF_8);
        StringBuilder hex = new StringBuilder(1 + bytes.length * 2).append('%');
        for (byte b : bytes) {
            hex.append(HEX[(b >> 4) & 0xF]).append(HEX[b & 0xF]);
        }
        return hex.toString();
    }

    /** An escaped segment decoded; left as it is when it is not valid hexadecimal. */
    private static String decoded(String segment) {
        int digits = segment.length() - 1;
        if (digits == 0 || digits % 2 != 0) {
            return segment;
        }
        ByteArrayOutputStream bytes = new ByteArrayOutputStream(digits / 2);
        for (int i = 1; i < segment.length(); i += 2) {
            int high = hexValue(segment.charAt(i));
            int low = hexValue(segment.charAt(i + 1));
            if (high < 0 || low < 0) {
                return segment;
            }
            bytes.write(high << 4 | low);
        }
        return new String(bytes.toByteArray(), UTF_8);
    }

    /** Only ASCII hexadecimal digits count: Character.digit would take other scripts' digits. */
    private static int hexValue(char c) {
        return c < 128 ? Character.digit(c, 16) : -1;
    }
}
