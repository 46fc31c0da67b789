package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.BookPaths;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.reading.BookSearch;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

/**
 * Books the desktop build accepts that are heavy for a phone, each opened and read through within
 * the heap a phone gives an app (this group runs with 48 MB): thousands of text files, chapters
 * of tens of megabytes read in parts with no character lost or repeated, and chapters full of
 * tiny elements, images or a huge stylesheet.
 */
final class MemoryTests {
    private MemoryTests() {
    }

    static Cases cases() {
        return new Cases()
                .add("20,000 text files open, index and read to the last", work -> {
                    expect(Runtime.getRuntime().maxMemory() <= 64L << 20, "this group must run with a phone's heap");
                    BookFixtures apk = new BookFixtures();
                    int files = 20_000;
                    for (int n = 1; n <= files; n++) {
                        apk.put("book1/" + n + ".txt", ("第" + n + "章 山\n\u3000\u3000山中无甲子，寒尽不知年。" + n + "\n")
                                .getBytes(BookFixtures.GBK));
                    }
                    try (BookFixtures.Opened opened = TextBookTests.openText(apk.writeApk(work.resolve("many.apk")),
                            work.resolve("cache"))) {
                        Book book = opened.book();
                        expectEqual(files, book.sectionCount(), "sections");
                        List<TocEntry> contents = book.contents();
                        expect(book.isPrepared(), "prepared");
                        expectEqual(files, contents.size(), "one heading a file");
                        expectEqual("第20000章 山", contents.get(files - 1).title, "the last heading");
                        expect(book.slice(files - 1, 0, 100).text().endsWith("20000\n"), "the last file's text");
                    }
                })
                .add("12 and 24 MB chapters read in parts: every paragraph once, in order, and found", work -> {
                    int[] counts = {(12 << 20) / paragraph(0).length, (24 << 20) / paragraph(0).length};
                    BookFixtures apk = SingleChapterEpub.book(2, n -> out -> {
                        for (int p = 0; p < counts[n]; p++) {
                            out.write(paragraph(p));
                        }
                    });
                    try (BookFixtures.Opened opened = BookFixtures.openFirst(apk.writeApk(work.resolve("big.apk")), "", null)) {
                        Book book = opened.book();
                        expect(book.sectionCount() > 50, "read in parts: " + book.sectionCount());
                        int chapter = 0;
                        int next = 0;
                        Pattern mark = Pattern.compile("第([0-9]+)段");
                        for (int section = 0; section < book.sectionCount(); section++) {
                            Matcher found = mark.matcher(book.slice(section, 0, Integer.MAX_VALUE).text());
                            while (found.find()) {
                                int n = Integer.parseInt(found.group(1));
                                if (n == 0 && next > 0) {
                                    expectEqual(counts[chapter], next, "paragraphs of chapter " + chapter);
                                    chapter++;
                                    next = 0;
                                }
                                expectEqual(next, n, "the paragraph after " + (next - 1) + " in section " + section);
                                next++;
                            }
                        }
                        expectEqual(counts[1], next, "paragraphs of the last chapter");
                        String last = "第" + (counts[1] - 1) + "段";
                        List<BookSearch.Result> results = BookSearch.find(book.searchView(), last, null, () -> false);
                        expectEqual(1, results.size(), "the last paragraph found");
                        Place at = results.get(0).place;
                        expect(book.slice(at.section, at.offset, 20).text().startsWith(last), "the search result's place");
                    }
                })
                .add("chapters of a million elements, 400,000 images or a 7 MB stylesheet read", work -> {
                    byte[] span = "<span>字</span>".getBytes(StandardCharsets.UTF_8);
                    byte[] image = "<img src=\"p.png\"/>".getBytes(StandardCharsets.UTF_8);
                    BookFixtures apk = SingleChapterEpub.book(3, n -> out -> {
                        for (int i = 0; i < (n == 0 ? 1_000_000 : n == 1 ? 400_000 : 0); i++) {
                            out.write(n == 0 ? span : image);
                        }
                        if (n == 2) {
                            out.write("<p class=\"c0\">styled</p>".getBytes(StandardCharsets.UTF_8));
                        }
                    });
                    apk.put("book1/" + BookPaths.escape("OEBPS/style.css"), out -> {
                        for (int i = 0; i < 7 << 20; i += 32) {
                            out.write(String.format("%-31s%n", ".c" + i / 32 + "{font-weight:bold}").getBytes(StandardCharsets.UTF_8));
                        }
                    });
                    try (BookFixtures.Opened opened = BookFixtures.openFirst(apk.writeApk(work.resolve("heavy.apk")), "", null)) {
                        Book book = opened.book();
                        long characters = 0;
                        long images = 0;
                        for (int section = 0; section < book.sectionCount(); section++) {
                            StyledText text = book.slice(section, 0, Integer.MAX_VALUE);
                            characters += text.text().chars().filter(c -> c == '字').count();
                            images += text.spans().stream().filter(s -> s.kind == StyledText.Kind.IMAGE).count();
                        }
                        expectEqual(1_000_000L, characters, "every tiny element's text");
                        expectEqual(400_000L, images, "every image");
                        StyledText styled = book.slice(book.sectionCount() - 1, 0, 100);
                        expect(styled.text().endsWith("styled"), "the chapter with the huge stylesheet reads");
                        expect(styled.spans().stream().anyMatch(s -> s.kind == StyledText.Kind.BOLD),
                                "the stylesheet's first rules are honoured");
                    }
                });
    }

    private static byte[] paragraph(int n) {
        return String.format("<p>第%d段%s</p>\n", n, "山中无甲子寒尽不知年".repeat(10)).getBytes(StandardCharsets.UTF_8);
    }

    /** An EPUB whose chapters are each one generated document body, all linking one stylesheet. */
    static final class SingleChapterEpub {
        interface Body {
            BookFixtures.Content of(int chapter);
        }

        private SingleChapterEpub() {
        }

        static BookFixtures book(int chapters, Body body) {
            BookFixtures apk = new BookFixtures();
            StringBuilder manifest = new StringBuilder();
            StringBuilder spine = new StringBuilder();
            for (int n = 0; n < chapters; n++) {
                manifest.append("<item id=\"c").append(n).append("\" href=\"c").append(n).append(".xhtml\"/>");
                spine.append("<itemref idref=\"c").append(n).append("\"/>");
                BookFixtures.Content content = body.of(n);
                apk.put("book1/" + BookPaths.escape("OEBPS/c" + n + ".xhtml"), (OutputStream out) -> {
                    out.write(("<?xml version=\"1.0\" encoding=\"utf-8\"?><html><head><title>t</title>"
                            + "<link rel=\"stylesheet\" href=\"style.css\"/></head><body>").getBytes(StandardCharsets.UTF_8));
                    content.writeTo(out);
                    out.write("</body></html>".getBytes(StandardCharsets.UTF_8));
                });
            }
            apk.put("book1/" + BookPaths.escape("OEBPS/content.opf"), "<package xmlns=\"http://www.idpf.org/2007/opf\"><manifest>"
                    + manifest + "</manifest><spine>" + spine + "</spine></package>");
            return apk;
        }
    }
}
