package com.marrowfen.mobile.quirel.template;

import android.content.SharedPreferences;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.PackageFiles;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;
import java.io.File;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * What outlives the activity across rotation, theme and font changes: the package, the shelf,
 * the open book, and the threads that read it (one for pages, one for indexing, one for search,
 * so that neither waits for the other), so that a configuration change neither reopens the book
 * nor restarts its indexing.
 */
final class ReaderSession {
    final PackageFiles files;
    final Shelf shelf;
    final PageStyle style;
    final AboutApp about;
    /** The reader's kept settings and places, loaded off the UI thread before anything is shown. */
    final SharedPreferences preferences;
    /** Where the books keep their indexes, made and pruned off the UI thread. */
    final File cacheFolder;
    final ExecutorService pages = Executors.newSingleThreadExecutor();
    final ExecutorService background = Executors.newSingleThreadExecutor();
    final ExecutorService searches = Executors.newSingleThreadExecutor();
    Shelf.Entry openEntry;
    /** The open book as shown: in the other Chinese form when the reader asks for it. */
    Book openBook;
    /** The open book read aloud; null when it is not. */
    ReadAloud aloud;
    private final Map<String, ChineseVariants> variants = new HashMap<String, ChineseVariants>();

    ReaderSession(PackageFiles files, Shelf shelf, PageStyle style, AboutApp about, SharedPreferences preferences,
            File cacheFolder) {
        this.files = files;
        this.shelf = shelf;
        this.style = style;
        this.about = about;
        this.preferences = preferences;
        this.cacheFolder = cacheFolder;
    }

    /**
     * A Chinese variant table of the package (ChineseVariants.TO_TRADITIONAL or TO_SIMPLIFIED),
     * read when first wanted, off the UI thread; null when the package has none.
     */
    synchronized ChineseVariants variants(String table) throws IOException {
        if (!variants.containsKey(table)) {
            byte[] bytes = files.read(table);
            variants.put(table, bytes == null ? null : new ChineseVariants(bytes));
        }
        return variants.get(table);
    }

    /** Returns at once: work still running on the book stops at its next step. */
    void closeBook() {
        if (aloud != null) {
            aloud.stop();
        }
        Book book = openBook;
        openBook = null;
        openEntry = null;
        if (book != null) {
            closeQuietly(book);
        }
    }

    void close() {
        pages.shutdownNow();
        background.shutdownNow();
        searches.shutdownNow();
        closeBook();
        try {
            files.close();
        } catch (IOException ignored) {
            // Read-only: nothing is lost.
        }
    }

    private static void closeQuietly(Book book) {
        try {
            book.close();
        } catch (IOException ignored) {
            // Read-only: nothing is lost.
        }
    }
}
