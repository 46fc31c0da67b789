package com.marrowfen.mobile.quirel.quirelsample;

import com.marrowfen.mobile.quirel.quirelsample.book.Book;
import com.marrowfen.mobile.quirel.quirelsample.book.PackageConfig;
import com.marrowfen.mobile.quirel.quirelsample.book.PackageFiles;
import com.marrowfen.mobile.quirel.quirelsample.book.TocEntry;

import java.io.PrintStream;
import java.util.List;

/**
 * Runs the reader app's book code on the JVM against a built APK and prints what the app would
 * list: each book with its title, author and date, then each contents entry's title and the first
 * line of text where it leads.
 * Usage: ShelfCheck APK
 * It is compiled against the classes taken back from the package's classes.dex, which carry no
 * generic signatures or nesting, so the nested entry class is named by its binary name.
 */
public final class ShelfCheck {
    public static void main(String[] args) throws Exception {
        PrintStream out = new PrintStream(System.out, true, "UTF-8");
        try (PackageFiles files = new PackageFiles(args[0], "com.marrowfen.mobile.quirel.quirelsample")) {
            PackageConfig config = PackageConfig.parse(files.read("config.ini"));
            for (String key : new String[] {"encoding", "bg_custom", "bg_repeat", "bg_color", "cover"}) {
                out.println(key + "=" + config.get(key));
            }
            Shelf shelf = new Shelf(files, config);
            for (Object listed : shelf.entries()) {
                Shelf$Entry entry = (Shelf$Entry) listed;
                out.println(entry.folder + " | " + entry.title + " | " + entry.author + " | " + entry.date);
                try (Book book = shelf.open(entry, null)) {
                    for (Object item : (List<?>) book.contents()) {
                        TocEntry contents = (TocEntry) item;
                        String text = book.slice(contents.place.section, contents.place.offset, 200).text().trim();
                        out.println("  " + contents.title + " | " + text.split("\\s*\n\\s*")[0]);
                    }
                }
            }
        }
    }
}
