package com.marrowfen.mobile.quirel.quirelsample;

import java.io.PrintStream;
import java.util.List;

/**
 * Runs the reader app's book code on the JVM against a built APK and prints what the app would
 * list: each book with its title, author and date, then each chapter's title and first line.
 * Usage: ShelfCheck APK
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
            for (Shelf.Entry entry : shelf.entries()) {
                out.println(entry.folder + " | " + entry.title + " | " + entry.author + " | " + entry.date);
                Book book = shelf.open(entry);
                List<String> titles = book.chapterTitles();
                for (int i = 0; i < titles.size(); i++) {
                    String text = book.chapterText(i).replaceAll("<[^>]*>", "\n").trim();
                    out.println("  " + titles.get(i) + " | " + text.split("\\s*\n\\s*")[0]);
                }
            }
        }
    }
}
