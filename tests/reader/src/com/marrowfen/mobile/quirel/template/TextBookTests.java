package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.ChapterHeadings;
import com.marrowfen.mobile.quirel.template.book.PackageConfig;
import com.marrowfen.mobile.quirel.template.book.PackageFiles;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.TextFile;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.typeset.PageComposer;
import com.marrowfen.mobile.quirel.template.typeset.Pager;
import com.marrowfen.mobile.quirel.template.typeset.TextRuns;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

/**
 * Text books read a block at a time: slices anywhere equal the whole text's, headings make the
 * contents, the index is kept and reused, odd bytes never fail, and a book bigger than the heap
 * (this group runs with a small heap) still reads to its end.
 */
final class TextBookTests {
    private TextBookTests() {
    }

    static Cases cases() {
        return new Cases()
                .add("slices across block borders equal the decoded text, compressed or stored", work -> {
                    BookFixtures.Content novel = BookFixtures.gbkNovel(300_000, 40_000);
                    String whole = BookFixtures.decoded(novel);
                    for (boolean stored : new boolean[] {false, true}) {
                        BookFixtures apk = new BookFixtures().put("book1/novel.txt", novel);
                        Path file = (stored ? apk.stored() : apk).writeApk(work.resolve(stored + ".apk"));
                        try (BookFixtures.Opened opened = openText(file, work.resolve("cache-" + stored))) {
                            Book book = opened.book();
                            expectEqual((long) whole.length(), book.sectionLength(0), "length");
                            int block = TextFile.BLOCK_CHARS;
                            long[] starts = {0, block - 1, block, block + 1, 3L * block - 7, whole.length() / 2, whole.length() - 10};
                            for (long start : starts) {
                                for (int count : new int[] {1, 100, block + 5, 3 * block}) {
                                    int end = (int) Math.min(whole.length(), start + count);
                                    expectEqual(whole.substring((int) start, end), book.slice(0, start, count).text(),
                                            "slice " + start + "+" + count + (stored ? " stored" : ""));
                                }
                            }
                            expectEqual("", book.slice(0, whole.length(), 10).text(), "past the end");
                        }
                    }
                })
                .add("headings make the contents; a file that opens with one is listed by it", work -> {
                    BookFixtures apk = new BookFixtures()
                            .put("book1/10.txt", "尾声\n完。".getBytes(BookFixtures.GBK))
                            .put("book1/2.txt", "序\n\n开篇的话。\n第一章 起\n正文\n第二回：承\nchapter 3 THE END\n"
                                    .getBytes(BookFixtures.GBK))
                            .put("book1/1.txt", "\r\n\r\n第〇章　楔\r\n这是很长的一行，但不是标题，因为它只是正文。".getBytes(BookFixtures.GBK))
                            .put("book1/notes.md", "not a chapter");
                    try (BookFixtures.Opened opened = openText(apk.writeApk(work.resolve("app.apk")), null)) {
                        Book book = opened.book();
                        expect(!book.isPrepared(), "nothing indexed yet");
                        expectEqual(3, book.contentsSoFar().size(), "before indexing, the files' names at once");
                        StringBuilder listed = new StringBuilder();
                        for (TocEntry entry : book.contents()) {
                            listed.append(entry.title).append('@').append(entry.place).append(' ');
                        }
                        expectEqual("第〇章　楔@0:4 序@1:0 第一章 起@1:9 第二回：承@1:18 chapter 3 THE END@1:24 尾声@2:0 ",
                                listed.toString(), "contents");
                        expectEqual("第一章 起", book.slice(1, 9, 5).text(), "a heading's place");
                        expectEqual(" \n \n第〇章　楔 \n这", book.slice(0, 0, 12).text(), "CR LF line ends read as line feeds");
                    }
                })
                .add("the contents' filter: each word in any case, all for none", work -> {
                    List<TocEntry> entries = List.of(new TocEntry("第一章 山居", 0, new Place(0, 0), null),
                            new TocEntry("Chapter 2 The Road", 0, new Place(1, 0), null), new TocEntry("第三章 山路", 0, new Place(2, 0), null));
                    expectEqual("[0, 2]", TocEntry.matching(entries, "山").toString(), "a word");
                    expectEqual("[1]", TocEntry.matching(entries, " the ROAD ").toString(), "words in any case");
                    expectEqual("[0, 1, 2]", TocEntry.matching(entries, "").toString(), "no filter");
                    expectEqual("[]", TocEntry.matching(entries, "海").toString(), "none");
                })
                .add("headings by a table of patterns, numbered ones short and not sentences", work -> {
                    String[][] rows = {
                        {"第十二章　归途", "第十二章　归途"}, {"第3回 风雪", "第3回 风雪"}, {"第一卷", "第一卷"}, {"楔子", "楔子"},
                        {"\u3000\u3000番外一 重逢", "番外一 重逢"}, {"后记", "后记"}, {"12", "12"}, {"１２、归途", "１２、归途"},
                        {"3. The Road", "3. The Road"}, {"Chapter 7 Home", "Chapter 7 Home"},
                        {"1. 他推开门，走了出去。", null}, {"第一章的故事从这里开始，他推开门走了出去，外面下着大雨，一直下到天明也没有停。", null},
                        {"2024年的冬天", null}, {"序幕拉开了", null}, {"12345", null},
                    };
                    for (String[] row : rows) {
                        expectEqual(row[1], ChapterHeadings.titleOf(row[0]), row[0]);
                    }
                })
                .add("a chapter starts a page going forward and back; front matter keeps its own page", work -> {
                    // Paging back lays out the lines before a page anew, so it need not find the same pages as forward.
                    StringBuilder text = new StringBuilder("书名\n作者\n");
                    for (int chapter = 1; chapter <= 3; chapter++) {
                        text.append(chapter == 2 ? "第一卷\n" : "").append("第").append(chapter).append("章 起\n");
                        for (int line = 0; line < 7 * chapter; line++) {
                            text.append("\u3000\u3000山中无甲子寒尽不知年\n");
                        }
                    }
                    Path apk = new BookFixtures().put("book1/1.txt", text.toString().getBytes(BookFixtures.GBK))
                            .writeApk(work.resolve("app.apk"));
                    try (BookFixtures.Opened opened = openText(apk, null)) {
                        Book book = opened.book();
                        Pager<FixedMetrics> pager = new Pager<>(book, new FixedMetrics(), new PageComposer.Settings(60, 100,
                                FixedMetrics.EM, 1f, 0f, 0f, true, false, false));
                        List<String> forward = new ArrayList<>();
                        for (Place at = new Place(0, 0); at != null; at = pager.pageAt(at).next) {
                            forward.add(firstLine(book, at));
                        }
                        List<String> back = new ArrayList<>();
                        for (Place at = pager.pageAt(lastPage(pager)).start; at != null; at = pager.placeBefore(at)) {
                            back.add(0, firstLine(book, at));
                        }
                        for (List<String> pages : List.of(forward, back)) {
                            expectEqual("书名", pages.get(0), "front matter first");
                            expect(pages.get(1).equals("第1章 起") && pages.contains("第一卷") && pages.contains("第3章 起"),
                                    "each chapter starts a page: " + pages);
                            expect(!pages.contains("第2章 起"), "the volume's heading keeps its chapter's with it: " + pages);
                        }
                        TextRuns runs = new TextRuns(book.slice(0, 0, 100));
                        int heading = text.indexOf("第1章");
                        expect(runs.lookAt(heading).bold && runs.lookAt(heading).size > 1f
                                && runs.alignAt(heading) == TextRuns.Align.CENTER, "set larger, bold and centred");
                        expect(!runs.lookAt(heading + 8).bold && runs.alignAt(heading + 7) == TextRuns.Align.START, "the text as it was");
                    }
                })
                .add("the finished index is kept, reused, and replaced when damaged", work -> {
                    Path apk = new BookFixtures().put("book1/a.txt", BookFixtures.gbkNovel(100_000, 20_000))
                            .writeApk(work.resolve("app.apk"));
                    Path cache = work.resolve("cache");
                    List<TocEntry> first;
                    try (BookFixtures.Opened opened = openText(apk, cache)) {
                        Book book = opened.book();
                        book.prepare();
                        first = book.contents();
                    }
                    File[] kept = cache.toFile().listFiles((folder, name) -> name.endsWith(".index"));
                    expectEqual(1, kept.length, "kept index files");
                    long keptTime = kept[0].lastModified();
                    Thread.sleep(1100);
                    try (BookFixtures.Opened opened = openText(apk, cache)) {
                        Book book = opened.book();
                        expectEqual(first.size(), book.contents().size(), "contents from the kept index");
                        expect(book.slice(0, 50_000, 10).text().length() == 10, "a page from the kept index");
                    }
                    expectEqual(keptTime, kept[0].lastModified(), "the kept index was used, not written again");
                    Files.write(kept[0].toPath(), new byte[] {1, 2, 3});
                    try (BookFixtures.Opened opened = openText(apk, cache)) {
                        Book book = opened.book();
                        expectEqual(first.size(), book.contents().size(), "contents after a damaged index");
                    }
                })
                .add("byte-order marks, bad bytes and unknown encodings still read", work -> {
                    byte[] bad = {(byte) 0xB5, (byte) 0xDA, (byte) 0xFF, 'x', (byte) 0x81};
                    byte[] utf16 = "\uFEFF第一章 甲\n".getBytes(StandardCharsets.UTF_16LE);
                    BookFixtures apk = new BookFixtures()
                            .put("book1/1.txt", "\uFEFF第一章 统一码".getBytes(StandardCharsets.UTF_8))
                            .put("book1/2.txt", utf16)
                            .put("book1/3.txt", bad);
                    try (PackageFiles files = BookFixtures.open(apk.writeApk(work.resolve("app.apk")))) {
                        for (String encoding : new String[] {"GBK", "no-such-charset"}) {
                            Shelf shelf = new Shelf(files, PackageConfig.parse(("encoding=" + encoding).getBytes(StandardCharsets.US_ASCII)));
                            try (Book book = shelf.open(shelf.entries().get(0), null)) {
                                expectEqual("第一章 统一码", book.slice(0, 0, 100).text(), "UTF-8 with a mark, " + encoding);
                                expectEqual("第一章 甲\n", book.slice(1, 0, 100).text(), "UTF-16 with a mark, " + encoding);
                                String read = book.slice(2, 0, 100).text();
                                expect(read.contains("x") && read.contains("\uFFFD"), "bad bytes as U+FFFD, " + encoding + ": " + read);
                            }
                        }
                    }
                })
                .add("a book bigger than the heap reads to its last chapter", work -> {
                    long size = 96L << 20;
                    expect(Runtime.getRuntime().maxMemory() < size, "this group must run with a heap smaller than the book");
                    Path apk = new BookFixtures().put("book1/big.txt", BookFixtures.gbkNovel(size, 1 << 20))
                            .writeApk(work.resolve("big.apk"));
                    try (BookFixtures.Opened opened = openText(apk, work.resolve("cache"))) {
                        Book book = opened.book();
                        expect(book.slice(0, 0, 10).text().startsWith("第1章"), "first page");
                        List<TocEntry> contents = book.contents();
                        expectEqual(96, contents.size(), "chapters");
                        TocEntry last = contents.get(contents.size() - 1);
                        expect(book.slice(0, last.place.offset, 20).text().startsWith("第96章　风起"), "last chapter's page");
                        expect(book.sectionLength(0) * 2 > Runtime.getRuntime().maxMemory(), "the text outgrows the heap");
                    }
                    // Without the kept index a far place is read by indexing up to it: closing the book
                    // meanwhile must not wait for that, and the read must stop.
                    try (BookFixtures.Opened opened = openText(apk, null)) {
                        Book book = opened.book();
                        Throwable[] ended = new Throwable[1];
                        Thread reader = new Thread(() -> {
                            try {
                                book.slice(0, 95L << 20, 100);
                            } catch (Throwable e) {
                                ended[0] = e;
                            }
                        });
                        reader.start();
                        while (book.contentsSoFar().size() < 3) {
                            Thread.sleep(1);
                        }
                        book.close();
                        reader.join();
                        expect(ended[0] instanceof java.io.IOException, "the far read stopped: " + ended[0]);
                        expect(!book.isPrepared(), "the indexing stopped");
                    }
                });
    }

    /** Opens the first book of a package whose config asks for GBK; cache null keeps nothing. */
    /** The first line of the page at a place. */
    private static String firstLine(Book book, Place at) throws java.io.IOException {
        String text = book.slice(at.section, at.offset, 100).text();
        return text.substring(0, Math.max(0, text.indexOf('\n'))).trim();
    }

    private static Place lastPage(Pager<FixedMetrics> pager) throws java.io.IOException {
        Place at = new Place(0, 0);
        for (Pager.Page<FixedMetrics> page = pager.pageAt(at); page.next != null; page = pager.pageAt(page.next)) {
            at = page.next;
        }
        return at;
    }

    static BookFixtures.Opened openText(Path apk, Path cache) throws Exception {
        if (cache != null) {
            Files.createDirectories(cache);
        }
        return BookFixtures.openFirst(apk, "encoding=GBK", cache);
    }
}
