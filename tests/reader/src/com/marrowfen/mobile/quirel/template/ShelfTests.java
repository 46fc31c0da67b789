package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.BookFolder;
import com.marrowfen.mobile.quirel.template.book.BookPaths;
import com.marrowfen.mobile.quirel.template.book.PackageConfig;
import com.marrowfen.mobile.quirel.template.book.PackageFiles;
import java.util.ArrayList;
import java.util.List;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

/** The shelf's book folders and the escaping of book file names shared with the unpack tool. */
final class ShelfTests {
    private ShelfTests() {
    }

    static Cases cases() {
        return new Cases()
                .add("segments the packer would drop are escaped, others kept", work -> {
                    String[][] table = {
                        {"_chapters", "%5f6368617074657273"},
                        {".hidden", "%2e68696464656e"},
                        {"%20.txt", "%2532302e747874"},
                        {"draft~", "%6472616674"  + "7e"},
                        {"CVS", "%435653"}, {"sccs", "%73636373"}, {".svn", "%2e73766e"},
                        {"Meta-Inf", "%4d6574612d496e66"},
                        {"Overview.HTML", "%4f766572766965772e48544d4c"},
                        {"package.html", "%7061636b6167652e68746d6c"},
                        {"Thumbs.db", "%5468756d62732e6462"}, {"picasa.ini", "%7069636173612e696e69"},
                        {"a.JAVA", "%612e4a415641"}, {"notes.d", "%6e6f7465732e64"}, {"x.swp", "%782e737770"},
                        {"_中", "%5fe4b8ad"},
                        {"chapter.txt", "chapter.txt"}, {"中文_名.txt", "中文_名.txt"}, {"java", "java"},
                        {"file.java.txt", "file.java.txt"}, {"d", "d"},
                        {"OEBPS/_text/ch1.xhtml", "OEBPS/%5f74657874/ch1.xhtml"},
                        {"META-INF/container.xml", "%4d4554412d494e46/container.xml"},
                    };
                    for (String[] row : table) {
                        expectEqual(row[1], BookPaths.escape(row[0]), "escape " + row[0]);
                        expectEqual(row[0], BookPaths.unescape(row[1]), "unescape " + row[1]);
                    }
                })
                .add("invalid escaped segments are left as they are", work -> {
                    for (String segment : new String[] {"%", "%abc", "%zz", "%4g", "%\u0661\u0662", "a/%1/b"}) {
                        expectEqual(segment, BookPaths.unescape(segment), "unescape " + segment);
                    }
                })
                .add("every book folder with files is listed, gaps hide none", work -> {
                    BookFixtures apk = new BookFixtures().put("config.ini", "encoding=GBK\n");
                    for (int n : new int[] {1, 3, 4, 10}) {
                        apk.put("book" + n + "/1.txt", "第一章\n正文");
                    }
                    try (PackageFiles files = BookFixtures.open(apk.writeApk(work.resolve("app.apk")))) {
                        List<String> listed = new ArrayList<>();
                        for (Shelf.Entry entry : new Shelf(files, PackageConfig.parse(files.read("config.ini"))).entries()) {
                            listed.add(entry.folder + "=" + entry.title);
                        }
                        expectEqual(List.of("book1=First", "book3=Third", "book4=Fourth", "book10=Tenth"), listed, "shelf");
                    }
                })
                .add("an EPUB with escaped folders opens through its container", work -> {
                    BookFixtures apk = new BookFixtures();
                    EpubFixture.addTo(apk, "book2", 3);
                    apk.put("book2/" + BookPaths.escape("OEBPS/_extra/.keep"), "kept");
                    try (PackageFiles files = BookFixtures.open(apk.writeApk(work.resolve("app.apk")))) {
                        Shelf shelf = new Shelf(files, PackageConfig.parse(null));
                        Shelf.Entry entry = shelf.entries().get(0);
                        expectEqual("book2", entry.title, "a book without a title is listed by its folder");
                        List<String> paths = new BookFolder(files, "book2").paths();
                        expect(paths.contains("META-INF/container.xml") && paths.contains("OEBPS/_extra/.keep"), "paths " + paths);
                        try (Book book = shelf.open(entry, null)) {
                            expectEqual(3, book.sectionCount(), "sections");
                            expect(book.slice(1, 0, 100).text().startsWith("Chapter 2"), "chapter 2 read");
                        }
                    }
                });
    }
}
