package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.BookPaths;
import com.marrowfen.mobile.quirel.template.book.FontObfuscation;
import com.marrowfen.mobile.quirel.template.book.LinkTarget;
import com.marrowfen.mobile.quirel.template.book.MarkupConverter;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.reading.BookSearch;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

/** EPUB books: the page flow, the book's own contents, notes, links, images and styles. */
final class EpubTests {
    private static final int CHAPTERS = 300;

    private EpubTests() {
    }

    static Cases cases() {
        return new Cases()
                .add("300 chapters: the toc nav makes the contents, the linear items the page flow", work -> {
                    try (BookFixtures.Opened opened = open(work, EpubFixture.addTo(new BookFixtures(), "book1", CHAPTERS))) {
                        Book book = opened.book();
                        expectEqual(CHAPTERS, book.sectionCount(), "sections without the non-linear notes");
                        List<TocEntry> contents = book.contents();
                        expectEqual(2 * CHAPTERS, contents.size(), "entries of the toc nav, not the landmarks");
                        TocEntry chapter = contents.get(4);
                        TocEntry section = contents.get(5);
                        expectEqual("Chapter 3@2:0@0@null", chapter.title + "@" + chapter.place + "@" + chapter.depth + "@" + chapter.reference,
                                "a chapter entry");
                        expectEqual("Section 3.1@2@1@OEBPS/text/ch3.xhtml#s3",
                                section.title + "@" + section.place.section + "@" + section.depth + "@" + section.reference, "a nested entry");
                        Place exact = book.follow(section.reference).place;
                        expect(book.slice(exact.section, exact.offset, 20).text().startsWith("Section 3.1 begins"), "the entry's anchor");
                    }
                })
                .add("a note reference shows the note, which stays out of the page flow", work -> {
                    try (BookFixtures.Opened opened = open(work, EpubFixture.addTo(new BookFixtures(), "book1", 12))) {
                        Book book = opened.book();
                        StyledText.Span note = span(book.slice(4, 0, 10_000), StyledText.Kind.NOTE_LINK);
                        expectEqual("OEBPS/text/notes.xhtml#n5", note.value, "note link");
                        LinkTarget target = book.follow(note.value);
                        expect(target.place == null, "no place in the page flow");
                        expectEqual("Note 5 text.", target.note.text().trim(), "the note's own text");
                    }
                })
                .add("a link leads to the anchor's place in another chapter", work -> {
                    try (BookFixtures.Opened opened = open(work, EpubFixture.addTo(new BookFixtures(), "book1", 12))) {
                        Book book = opened.book();
                        StyledText.Span link = span(book.slice(4, 0, 10_000), StyledText.Kind.LINK);
                        LinkTarget target = book.follow(link.value);
                        expectEqual(5, target.place.section, "section");
                        String text = book.slice(5, 0, 10_000).text();
                        expectEqual((long) text.indexOf("Section 6.1"), target.place.offset, "offset");
                        expect(book.follow("https://example.com/x") == null && book.follow("OEBPS/missing.png") == null,
                                "links out of the book or to no document lead nowhere");
                    }
                })
                .add("images are book paths whose bytes the book gives", work -> {
                    try (BookFixtures.Opened opened = open(work, EpubFixture.addTo(new BookFixtures(), "book1", 10))) {
                        Book book = opened.book();
                        StyledText text = book.slice(9, 0, 10_000);
                        StyledText.Span image = span(text, StyledText.Kind.IMAGE);
                        expectEqual("OEBPS/img/pic10.png", image.value, "image path");
                        expectEqual(StyledText.OBJECT, text.text().charAt(image.start), "image character");
                        expect(Arrays.equals(EpubFixture.PICTURE, book.resource(image.value)), "image bytes");
                        expect(book.resource("OEBPS/img/none.png") == null, "a missing image is null");
                    }
                })
                .add("the book's styles: linked sheet, style element, headings", work -> {
                    try (BookFixtures.Opened opened = open(work, EpubFixture.addTo(new BookFixtures(), "book1", 2))) {
                        StyledText text = opened.book().slice(0, 0, 10_000);
                        expectEqual("Chapter 1", styled(text, StyledText.Kind.CENTER), "h1 centred by the sheet");
                        expectEqual("The lead of chapter 1.1", styled(text, StyledText.Kind.BOLD).replace("Chapter 1", ""),
                                "the lead bold by its class");
                        expect(styled(text, StyledText.Kind.ITALIC).startsWith("Section 1.1"), "italic by the style element");
                        expect(!text.text().contains("display"), "no style text shown");
                    }
                })
                .add("an EPUB 2 book: NCX contents, no container, the package found by name", work -> {
                    BookFixtures apk = new BookFixtures()
                            .put("book1/" + BookPaths.escape("_book/pkg.opf"), "<package xmlns=\"http://www.idpf.org/2007/opf\"><manifest>"
                                    + "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
                                    + "<item id=\"a\" href=\"a%20b.html\" media-type=\"application/xhtml+xml\"/>"
                                    + "</manifest><spine toc=\"ncx\"><itemref idref=\"a\"/><itemref idref=\"missing\"/></spine></package>")
                            .put("book1/" + BookPaths.escape("_book/toc.ncx"), "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\"><navMap>"
                                    + "<navPoint><navLabel><text> 第一章\n 开始 </text></navLabel><content src=\"a%20b.html#top\"/>"
                                    + "<navPoint><navLabel><text>一节</text></navLabel><content src=\"a%20b.html\"/></navPoint>"
                                    + "</navPoint></navMap></ncx>")
                            .put("book1/" + BookPaths.escape("_book/a b.html"), "<html><body><p id=top>甲</p></body></html>");
                    try (BookFixtures.Opened opened = open(work, apk)) {
                        Book book = opened.book();
                        expectEqual(1, book.sectionCount(), "an itemref naming no item is passed over");
                        List<TocEntry> contents = book.contents();
                        expectEqual("第一章 开始/0 一节/1", contents.get(0).title + "/" + contents.get(0).depth + " "
                                + contents.get(1).title + "/" + contents.get(1).depth, "NCX entries");
                        expectEqual("甲", book.slice(0, 0, 100).text(), "text");
                    }
                })
                .add("navigation that leads nowhere gives way to the spine, titled by the chapters", work -> {
                    BookFixtures apk = new BookFixtures()
                            .put("book1/content.opf", "<package xmlns=\"http://www.idpf.org/2007/opf\"><manifest>"
                                    + "<item id=\"nav\" href=\"nav.xhtml\" properties=\"nav\"/>"
                                    + "<item id=\"a\" href=\"a.html\"/><item id=\"b\" href=\"b.html\"/><item id=\"c\" href=\"c.html\"/>"
                                    + "</manifest><spine><itemref idref=\"a\"/><itemref idref=\"b\"/><itemref idref=\"c\"/></spine></package>")
                            .put("book1/nav.xhtml", "<nav epub:type=\"toc\"><ol><li><a href=\"a.html\">书名</a></li>"
                                    + "<li><a href=\"Text/b.html\">第二章</a></li></ol></nav>")
                            .put("book1/a.html", "<html><head><title>书名</title></head><body><h2 class=x>第一章\n 山</h2><p>甲</p></body></html>")
                            .put("book1/b.html", "<html><head><title>书名</title></head><body><p>乙</p></body></html>")
                            .put("book1/c.html", "<html><body><p>丙</p></body></html>");
                    try (BookFixtures.Opened opened = open(work, apk)) {
                        Book book = opened.book();
                        expect(!book.isPrepared(), "titles still to be read");
                        expectEqual("a b c", titles(book.contentsSoFar()), "the spine by file name at once");
                        expectEqual("第一章 山 书名 c", titles(book.contents()), "headings, else titles, else file names");
                        expectEqual("2:0", book.contents().get(2).place.toString(), "each entry's place");
                    }
                })
                .add("the book's fonts: families, embedded files named by @font-face, obfuscation undone", work -> {
                    String uuid = "urn:uuid:0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";
                    byte[] font = new byte[3000];
                    for (int i = 0; i < font.length; i++) {
                        font[i] = (byte) (i * 7);
                    }
                    byte[] idpfKey = java.security.MessageDigest.getInstance("SHA-1").digest(uuid.getBytes(StandardCharsets.UTF_8));
                    byte[] adobeKey = java.util.HexFormat.of().parseHex("0a1b2c3d4e5f60718293a4b5c6d7e8f9");
                    BookFixtures apk = new BookFixtures()
                            .put("book1/" + BookPaths.escape("OEBPS/content.opf"), "<package xmlns=\"http://www.idpf.org/2007/opf\" "
                                    + "unique-identifier=\"uid\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                                    + "<dc:identifier id=\"isbn\">978-7-00</dc:identifier><dc:identifier id=\"uid\">\n " + uuid
                                    + " \n</dc:identifier></metadata><manifest><item id=\"c\" href=\"text/c.xhtml\"/></manifest>"
                                    + "<spine><itemref idref=\"c\"/></spine></package>")
                            .put("book1/" + BookPaths.escape("META-INF/encryption.xml"), "<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\""
                                    + " xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\">"
                                    + "<enc:EncryptedData><enc:EncryptionMethod Algorithm=\"" + FontObfuscation.IDPF + "\"/>"
                                    + "<enc:CipherData><enc:CipherReference URI=\"OEBPS/fonts/kai.ttf\"/></enc:CipherData></enc:EncryptedData>"
                                    + "<enc:EncryptedData><enc:EncryptionMethod Algorithm=\"" + FontObfuscation.ADOBE + "\"/>"
                                    + "<enc:CipherData><enc:CipherReference URI=\"OEBPS/fonts/hei.otf\"/></enc:CipherData></enc:EncryptedData>"
                                    + "</encryption>")
                            .put("book1/" + BookPaths.escape("OEBPS/fonts/kai.ttf"), xor(font, idpfKey, 1040))
                            .put("book1/" + BookPaths.escape("OEBPS/fonts/hei.otf"), xor(font, adobeKey, 1024))
                            .put("book1/" + BookPaths.escape("OEBPS/fonts/plain.ttf"), font)
                            .put("book1/" + BookPaths.escape("OEBPS/text/c.xhtml"), "<html><head><style>"
                                    + "@font-face { font-family: \"Kai\"; src: url(../fonts/kai.ttf) format(\"truetype\"); }"
                                    + "p.k { font-family: \"Kai\", serif } p.s { font-family: 宋体 } h1 { font-family: 'Microsoft YaHei' }"
                                    + "</style></head><body><h1>题</h1><p class=\"k\">楷</p><p class=\"s\">宋</p><p>默</p></body></html>");
                    try (BookFixtures.Opened opened = open(work, apk)) {
                        Book book = opened.book();
                        for (String path : new String[] {"OEBPS/fonts/kai.ttf", "OEBPS/fonts/hei.otf", "OEBPS/fonts/plain.ttf"}) {
                            expect(Arrays.equals(font, book.resource(path)), "the font as made: " + path);
                        }
                        StyledText text = book.slice(0, 0, 100);
                        List<String> fonts = new java.util.ArrayList<>();
                        for (StyledText.Span span : text.spans()) {
                            if (span.kind == StyledText.Kind.FONT) {
                                fonts.add(text.text().substring(span.start, span.end) + "=" + span.value);
                            }
                        }
                        expectEqual("[题=sans-serif, 楷=embedded:OEBPS/fonts/kai.ttf, 宋=serif]", fonts.toString(), "fonts");
                    }
                })
                .add("a book asks for vertical writing by its styles, or by right-to-left pages in Chinese", work -> {
                    String[][] books = {
                        // spine attributes, language, stylesheet, body attributes, vertical?
                        {"", "zh", ".v { -epub-writing-mode: vertical-rl }", "class=\"v\"", "true"},
                        {"", "zh", "html { writing-mode: vertical-rl }", "", "true"},
                        {"page-progression-direction=\"rtl\"", "zh-TW", "", "", "true"},
                        {"page-progression-direction=\"rtl\"", "ar", "", "", "false"},
                        {"", "zh", "p { writing-mode: vertical-rl }", "style=\"color: red\"", "false"},
                    };
                    for (String[] row : books) {
                        BookFixtures apk = new BookFixtures()
                                .put("book1/content.opf", "<package xmlns=\"http://www.idpf.org/2007/opf\"><metadata "
                                        + "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:language>" + row[1] + "</dc:language></metadata>"
                                        + "<manifest><item id=\"a\" href=\"a.html\"/></manifest><spine " + row[0]
                                        + "><itemref idref=\"a\"/></spine></package>")
                                .put("book1/s.css", row[2])
                                .put("book1/a.html", "<html><head><link rel=\"stylesheet\" href=\"s.css\"/></head><body " + row[3]
                                        + "><p>甲</p></body></html>");
                        try (BookFixtures.Opened opened = open(work, apk)) {
                            expectEqual(Boolean.valueOf(row[4]), opened.book().isVertical(), String.join(" / ", row));
                        }
                    }
                })
                .add("a page turn does not wait while a search converts a big chapter", work -> {
                    byte[] paragraph = "<p>山中无甲子，寒尽不知年。清晨推窗，雾气从竹林间慢慢散开。</p>\n".getBytes(StandardCharsets.UTF_8);
                    BookFixtures apk = MemoryTests.SingleChapterEpub.book(2, n -> out -> {
                        for (int i = 0; i < (n == 0 ? 100 : (4 << 20) / paragraph.length); i++) {
                            out.write(paragraph);
                        }
                    });
                    try (BookFixtures.Opened opened = open(work, apk)) {
                        Book book = opened.book();
                        String page = book.slice(0, 100, 50).text();
                        // A loaded machine may let one conversion end before the page is read; a page
                        // read that waited for the conversion would never be seen during one.
                        boolean readDuringConversion = false;
                        for (int attempt = 0; attempt < 5 && !readDuringConversion; attempt++) {
                            Thread search = new Thread(() -> {
                                try {
                                    BookSearch.find(book.searchView(), "no such words", null, () -> false);
                                } catch (IOException e) {
                                    throw new IllegalStateException(e);
                                }
                            });
                            search.start();
                            while (search.isAlive() && !converting(search)) {
                                Thread.onSpinWait();
                            }
                            if (attempt > 0 && !search.isAlive()) {
                                break;  // a later search may find the chapter converted already
                            }
                            expect(search.isAlive(), "the search reached a conversion");
                            expectEqual(page, book.slice(0, 100, 50).text(), "the page read meanwhile");
                            readDuringConversion = converting(search);
                            search.join();
                        }
                        expect(readDuringConversion, "the page was read while the search still converted");
                    }
                })
                .add("broken package documents are errors, not crashes", work -> {
                    String[] packages = {
                        "<package><manifest/><spine/></package>",
                        "<package><manifest><item id=\"a\" href=\"a.html\"/></manifest><spine><itemref idref=\"a\"/>",
                        "<!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><package>&x;</package>",
                    };
                    for (String opf : packages) {
                        BookFixtures apk = new BookFixtures().put("book1/content.opf", opf).put("book1/a.html", "<p>a</p>");
                        try (BookFixtures.Opened opened = open(work, apk)) {
                            throw new AssertionError("opened " + opf + " with " + opened.book().sectionCount() + " sections");
                        } catch (IOException expected) {
                            // Refused, as wanted.
                        }
                    }
                });
    }

    /** Whether a thread is converting chapter markup just now. */
    private static boolean converting(Thread thread) {
        for (StackTraceElement frame : thread.getStackTrace()) {
            if (frame.getClassName().equals(MarkupConverter.class.getName())) {
                return true;
            }
        }
        return false;
    }

    private static byte[] xor(byte[] bytes, byte[] key, int length) {
        byte[] out = bytes.clone();
        for (int i = 0; i < length; i++) {
            out[i] ^= key[i % key.length];
        }
        return out;
    }

    private static String titles(List<TocEntry> entries) {
        StringBuilder joined = new StringBuilder();
        for (TocEntry entry : entries) {
            joined.append(joined.length() > 0 ? " " : "").append(entry.title);
        }
        return joined.toString();
    }

    private static BookFixtures.Opened open(Path work, BookFixtures apk) throws IOException {
        return BookFixtures.openFirst(apk.writeApk(work.resolve("book.apk")), "", null);
    }

    private static StyledText.Span span(StyledText text, StyledText.Kind kind) {
        for (StyledText.Span span : text.spans()) {
            if (span.kind == kind) {
                return span;
            }
        }
        throw new AssertionError("no " + kind + " span in " + text.text());
    }

    /** The texts of every span of a kind, joined. */
    private static String styled(StyledText text, StyledText.Kind kind) {
        StringBuilder joined = new StringBuilder();
        for (StyledText.Span span : text.spans()) {
            if (span.kind == kind) {
                joined.append(text.text(), span.start, span.end);
            }
        }
        return joined.toString();
    }
}
