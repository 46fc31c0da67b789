package com.marrowfen.mobile.quirel.template;

import android.content.SharedPreferences;
import java.io.IOException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * What outlives the activity across rotation, theme and font changes: the package, the shelf,
 * the app's preferences (loaded), the open book, and the threads that read it (one for pages, one for indexing, one for search,
 * so that neither waits for the other), so that a configuration change neither reopens the book
 * nor restarts its indexing.
 */
final class ReaderSession {
    final PackageFiles files;
    final Shelf shelf;
    final PageStyle style;
    final SharedPreferences preferences;
    final ExecutorService pages = Executors.newSingleThreadExecutor();
    final ExecutorService background = Executors.newSingleThreadExecutor();
    final ExecutorService searches = Executors.newSingleThreadExecutor();
    Shelf.Entry openEntry;
    Book openBook;

    ReaderSession(PackageFiles files, Shelf shelf, PageStyle style, SharedPreferences preferences) {
        this.files = files;
        this.shelf = shelf;
        this.style = style;
        this.preferences = preferences;
    }

    void closeBook() {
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
