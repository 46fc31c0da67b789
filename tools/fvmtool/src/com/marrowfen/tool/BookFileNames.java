package com.marrowfen.tool;

import java.nio.charset.StandardCharsets;
import java.util.Set;

/**
 * Names of a book's files in its book folder. The APK builder silently leaves out resource files
 * whose path looks like source control or source code, so each such path segment is written as
 * "%" followed by the lowercase hex of its UTF-8 bytes; the reader app turns it back. A segment
 * that starts with "%" is escaped too, so that every escaped-looking name is an escaped one.
 */
final class BookFileNames {
    private static final Set<String> DROPPED_NAMES = Set.of(
            "cvs", ".svn", "sccs", "meta-inf", "overview.html", "package.html", "thumbs.db", "picasa.ini");
    private static final Set<String> DROPPED_EXTENSIONS = Set.of(
            "aidl", "rs", "fs", "rsh", "d", "java", "scala", "class", "scc", "swp");
    /** The folder in which macOS's archiver stores AppleDouble metadata, not content. */
    private static final String MAC_METADATA_FOLDER = "__MACOSX";

    private BookFileNames() {
    }

    /** The segment as it is written below a book folder. */
    static String escape(String segment) {
        if (!needsEscaping(segment)) {
            return segment;
        }
        StringBuilder escaped = new StringBuilder("%");
        for (byte b : segment.getBytes(StandardCharsets.UTF_8)) {
            escaped.append(Character.forDigit((b >> 4) & 0xF, 16)).append(Character.forDigit(b & 0xF, 16));
        }
        return escaped.toString();
    }

    /** Whether an entry lies in a __MACOSX folder, and so is no part of the book. */
    static boolean isMacMetadata(String entryName) {
        String[] segments = entryName.split("/", -1);
        for (int i = 0; i < segments.length - 1; i++) {
            if (segments[i].equals(MAC_METADATA_FOLDER)) {
                return true;
            }
        }
        return false;
    }

    private static boolean needsEscaping(String segment) {
        if (segment.startsWith(".") || segment.startsWith("_") || segment.startsWith("%") || segment.endsWith("~")) {
            return true;
        }
        String name = asciiLowerCase(segment);
        int dot = name.lastIndexOf('.');
        return DROPPED_NAMES.contains(name) || (dot >= 0 && DROPPED_EXTENSIONS.contains(name.substring(dot + 1)));
    }

    /** Case is ignored for ASCII letters only: the reader app compares the same way. */
    private static String asciiLowerCase(String text) {
        StringBuilder lower = new StringBuilder(text.length());
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            lower.append(c >= 'A' && c <= 'Z' ? (char) (c + ('a' - 'A')) : c);
        }
        return lower.toString();
    }
}
