package com.marrowfen.mobile.quirel.template.book;

import java.io.ByteArrayOutputStream;
import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.List;

/**
 * References between a book's files: an href of a package, navigation or chapter document made
 * into a book path ("OEBPS/text/ch1.xhtml#note3"), relative to the document that holds it.
 */
public final class BookHref {
    private static final Charset UTF_8 = Charset.forName("UTF-8");

    private BookHref() {
    }

    /** True for an address outside the book (a scheme such as http: or mailto:, or "//host"). */
    public static boolean isOutside(String href) {
        if (href.startsWith("//")) {
            return true;
        }
        for (int i = 0; i < href.length(); i++) {
            char c = href.charAt(i);
            if (c == ':') {
                return i > 0;
            }
            if (!(Character.isLetterOrDigit(c) || c == '+' || c == '-' || c == '.')) {
                return false;
            }
        }
        return false;
    }

    /**
     * The book path that href names from the document at documentPath: "." and ".." steps
     * resolved (never above the book), %-escapes decoded, the #fragment kept.
     */
    public static String resolve(String documentPath, String href) {
        String target = href.trim();
        int hash = target.indexOf('#');
        String fragment = hash >= 0 ? target.substring(hash) : "";
        String path = hash >= 0 ? target.substring(0, hash) : target;
        int query = path.indexOf('?');
        if (query >= 0) {
            path = path.substring(0, query);
        }
        String document = pathOf(documentPath);
        if (path.isEmpty()) {
            return document + fragment;
        }
        String base = path.startsWith("/") ? "" : document.substring(0, document.lastIndexOf('/') + 1);
        List<String> parts = new ArrayList<String>();
        for (String part : (base + percentDecoded(path)).split("/")) {
            if (part.equals("..")) {
                if (!parts.isEmpty()) {
                    parts.remove(parts.size() - 1);
                }
            } else if (!part.isEmpty() && !part.equals(".")) {
                parts.add(part);
            }
        }
        StringBuilder joined = new StringBuilder();
        for (String part : parts) {
            joined.append(joined.length() == 0 ? "" : "/").append(part);
        }
        return joined.append(fragment).toString();
    }

    /** The path without its #fragment. */
    public static String pathOf(String reference) {
        int hash = reference.indexOf('#');
        return hash >= 0 ? reference.substring(0, hash) : reference;
    }

    /** The fragment without "#", or empty text. */
    public static String fragmentOf(String reference) {
        int hash = reference.indexOf('#');
        return hash >= 0 ? reference.substring(hash + 1) : "";
    }

    /** %XX escapes decoded as UTF-8; a "%" that starts no escape stays, and "+" is a plus. */
    private static String percentDecoded(String path) {
        if (path.indexOf('%') < 0) {
            return path;
        }
        ByteArrayOutputStream bytes = new ByteArrayOutputStream(path.length());
        byte[] raw = path.getBytes(UTF_8);
        for (int i = 0; i < raw.length; i++) {
            int high = i + 2 < raw.length ? Character.digit(raw[i + 1], 16) : -1;
            int low = i + 2 < raw.length ? Character.digit(raw[i + 2], 16) : -1;
            if (raw[i] == '%' && high >= 0 && low >= 0) {
                bytes.write(high << 4 | low);
                i += 2;
            } else {
                bytes.write(raw[i]);
            }
        }
        return new String(bytes.toByteArray(), UTF_8);
    }

    /** A file's name without its folder and extension, for listing a file that has no title. */
    public static String fileTitle(String path) {
        String file = path.substring(path.lastIndexOf('/') + 1);
        int dot = file.lastIndexOf('.');
        return dot > 0 ? file.substring(0, dot) : file;
    }
}
