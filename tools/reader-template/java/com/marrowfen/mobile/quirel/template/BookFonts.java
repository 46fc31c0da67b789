package com.marrowfen.mobile.quirel.template;

import android.graphics.Typeface;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.FontNames;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

/**
 * The fonts a book asks for, as the phone can give them: its generic families from the phone's
 * own, its embedded files (obfuscation undone by the book) written to the cache folder once and
 * loaded from there. Called off the UI thread, when pages are composed.
 */
final class BookFonts {
    private final Book book;
    private final File folder;
    private final Map<String, Typeface> loaded = new HashMap<String, Typeface>();

    BookFonts(Book book, File folder) {
        this.book = book;
        this.folder = folder;
    }

    /** The typeface for a font as {@link FontNames} names it; fallback when it cannot be had. */
    synchronized Typeface typeface(String font, Typeface fallback) {
        if (font.equals(FontNames.SERIF)) {
            return Typeface.SERIF;
        }
        if (font.equals(FontNames.SANS)) {
            return Typeface.SANS_SERIF;
        }
        if (font.equals(FontNames.MONOSPACE)) {
            return Typeface.MONOSPACE;
        }
        if (!loaded.containsKey(font)) {
            loaded.put(font, embedded(font.substring(FontNames.EMBEDDED.length())));
        }
        Typeface typeface = loaded.get(font);
        return typeface != null ? typeface : fallback;
    }

    private Typeface embedded(String path) {
        try {
            byte[] bytes = book.resource(path);
            if (bytes == null || folder == null) {
                return null;
            }
            File file = new File(folder, "font-" + Integer.toHexString(path.hashCode()) + "-" + bytes.length);
            if (file.length() != bytes.length) {
                FileOutputStream out = new FileOutputStream(file);
                try {
                    out.write(bytes);
                } finally {
                    out.close();
                }
            }
            return Typeface.createFromFile(file);
        } catch (IOException unreadable) {
            return null;
        } catch (RuntimeException notAFont) {
            // The platform refuses a damaged font: the text keeps the reader's.
            return null;
        }
    }
}
