package com.marrowfen.mobile.quirel.template;

import java.io.IOException;
import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.List;

/**
 * The app's books: the folders book1, book2, ... of the package folder, in order, described by
 * the titles, authors and dates of the generated class BookInfo.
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
        this.textCharset = charsetOf(config.get("encoding"));
        for (int n = 1; n <= MAX_BOOKS; n++) {
            String folder = "book" + n;
            if (files.list(folder).isEmpty()) {
                break;
            }
            String title = textAt(BookInfo.TITLES, n - 1);
            entries.add(new Entry(folder, title.isEmpty() ? folder : title, textAt(BookInfo.AUTHORS, n - 1),
                    textAt(BookInfo.DATES, n - 1)));
        }
    }

    List<Entry> entries() {
        return entries;
    }

    Book open(Entry entry) throws IOException {
        List<String> names = files.list(entry.folder);
        String packageDocument = EpubBook.findPackageDocument(names);
        return packageDocument != null ? EpubBook.open(files, entry.folder, packageDocument)
                : new TextBook(files, entry.folder, names, textCharset);
    }

    /** The desktop program writes GBK, BIG5 or UTF-8; anything this system lacks reads as UTF-8. */
    static Charset charsetOf(String name) {
        try {
            return name.isEmpty() ? Charset.forName("UTF-8") : Charset.forName(name);
        } catch (RuntimeException unsupported) {
            return Charset.forName("UTF-8");
        }
    }

    private static String textAt(String[] texts, int index) {
        return index < texts.length && texts[index] != null ? texts[index] : "";
    }
}
