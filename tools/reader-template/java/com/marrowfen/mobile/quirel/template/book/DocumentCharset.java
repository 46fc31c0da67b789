package com.marrowfen.mobile.quirel.template.book;

import java.nio.charset.Charset;
import java.util.Locale;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The character set of a chapter document: its byte-order mark, else its XML declaration or
 * HTML meta charset, else UTF-8, as EPUB requires. A name this system lacks reads as UTF-8.
 */
public final class DocumentCharset {
    private static final Pattern DECLARED = Pattern.compile(
            "(?:encoding\\s*=\\s*|charset\\s*=\\s*[\"']?)[\"']?([A-Za-z0-9._:-]+)", Pattern.CASE_INSENSITIVE);
    private static final int DECLARATION_REACH = 1024;

    private DocumentCharset() {
    }

    public static String decode(byte[] bytes) {
        Charset charset = detect(bytes);
        int mark = markLength(bytes);
        return new String(bytes, mark, bytes.length - mark, charset);
    }

    /** The character set of a document from its first bytes. */
    public static Charset detect(byte[] bytes) {
        int mark = markLength(bytes);
        if (mark == 3) {
            return charset("UTF-8");
        }
        if (mark == 2) {
            return charset((bytes[0] & 0xFF) == 0xFF ? "UTF-16LE" : "UTF-16BE");
        }
        String head = new String(bytes, 0, Math.min(bytes.length, DECLARATION_REACH), charset("ISO-8859-1"));
        Matcher declared = DECLARED.matcher(head);
        String name = declared.find() ? declared.group(1) : "UTF-8";
        // A declaration readable as single bytes cannot belong to a UTF-16 file: it lies.
        if (name.toUpperCase(Locale.ROOT).startsWith("UTF-16")) {
            name = "UTF-8";
        }
        return charset(name);
    }

    /** The length of the byte-order mark the bytes start with; 0 without one. */
    public static int markLength(byte[] bytes) {
        if (bytes.length >= 3 && (bytes[0] & 0xFF) == 0xEF && (bytes[1] & 0xFF) == 0xBB && (bytes[2] & 0xFF) == 0xBF) {
            return 3;
        }
        boolean utf16 = bytes.length >= 2 && ((bytes[0] & 0xFF) == 0xFF && (bytes[1] & 0xFF) == 0xFE
                || (bytes[0] & 0xFF) == 0xFE && (bytes[1] & 0xFF) == 0xFF);
        return utf16 ? 2 : 0;
    }

    /** The named character set; UTF-8 when this system lacks it or the name is not one. */
    public static Charset charset(String name) {
        try {
            return name.isEmpty() ? Charset.forName("UTF-8") : Charset.forName(name);
        } catch (RuntimeException unsupported) {
            return Charset.forName("UTF-8");
        }
    }
}
