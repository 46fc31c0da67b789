package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.BookFolder;
import com.marrowfen.mobile.quirel.template.book.DocumentCharset;
import com.marrowfen.mobile.quirel.template.book.EpubBook;
import com.marrowfen.mobile.quirel.template.book.PackageConfig;
import com.marrowfen.mobile.quirel.template.book.PackageFiles;
import com.marrowfen.mobile.quirel.template.book.TextBook;
import java.io.File;
import java.io.IOException;
import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.List;

/**
 * The app's books: every folder book1 ... book10 of the package folder that holds files, in
 * order, described by the titles, authors and dates of the generated class BookInfo. A missing
 * or empty folder hides no later book.
 */
final class Shelf {
    static final int MAX_BOOKS = 10;

    /** One book as the list shows it. */
    static final class Entry {
        final String folder;
        final String title;
        final String author;
        final String date;

        Entry(String folder, String title, String author, String date) {
            this.folder = folder;
            this.title = title;
            this.author = author;
            this.date = date;
        }
    }

    private final PackageFiles files;
    private final Charset textCharset;
    private final List<Entry> entries = new ArrayList<Entry>();

    Shelf(PackageFiles files, PackageConfig config) {
        this.files = files;
        this.textCharset = DocumentCharset.charset(config.get("encoding"));
        for (int n = 1; n <= MAX_BOOKS; n++) {
            String folder = "book" + n;
            if (new BookFolder(files, folder).isEmpty()) {
                continue;
            }
            String title = textAt(BookInfo.TITLES, n - 1);
            entries.add(new Entry(folder, title.isEmpty() ? folder : title, textAt(BookInfo.AUTHORS, n - 1),
                    textAt(BookInfo.DATES, n - 1)));
        }
    }

    List<Entry> entries() {
        return entries;
    }

    /** The entry of a book folder; null when the shelf has no such book. */
    Entry entry(String folder) {
        for (Entry entry : entries) {
            if (entry.folder.equals(folder)) {
                return entry;
            }
        }
        return null;
    }

    /** Opens a book; cacheFolder keeps its indexes between runs (null keeps none). */
    Book open(Entry entry, File cacheFolder) throws IOException {
        BookFolder folder = new BookFolder(files, entry.folder);
        List<String> paths = folder.paths();
        return EpubBook.isEpub(paths) ? EpubBook.open(folder) : new TextBook(folder, paths, textCharset, cacheFolder);
    }

    private static String textAt(String[] texts, int index) {
        return index < texts.length && texts[index] != null ? texts[index] : "";
    }
}
