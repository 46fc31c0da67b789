package com.marrowfen.mobile.quirel.quirelsample;

import java.io.PrintStream;
import java.util.List;

/**
 * Runs the reader app's book code on the JVM against a built APK and prints what the app would
 * list: each book with its title, author and date, then each chapter's title and first line.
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
                Book book = shelf.open(entry);
                List<?> titles = book.chapterTitles();
                for (int i = 0; i < titles.size(); i++) {
                    String text = book.chapterText(i).replaceAll("<[^>]*>", "\n").trim();
                    out.println("  " + titles.get(i) + " | " + text.split("\\s*\n\\s*")[0]);
                }
            }
        }
    }
}
