package com.marrowfen.tool.test;

import static com.marrowfen.tool.test.TestCases.check;

import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Random;
import java.util.Set;
import java.util.TreeSet;
import java.util.stream.Stream;

/**
 * Odd and hostile books, each with what must follow: the names its files and folders are staged
 * under (segments the APK builder would drop are written as "%" + hex of their UTF-8 bytes), or
 * the refusal in error.log with nothing staged (nor indexed, when the build asks for an index
 * instead of the files). Books are unpacked with GBK chosen for their names.
 */
final class HostileBookTests {
    private static final String CONTAINER = "%4d4554412d494e46/container.xml";

    private HostileBookTests() {
    }

    interface Book {
        ByteBuffer make() throws Exception;
    }

    private static void addUnpacked(TestCases cases, String name, Book book, String... staged) {
        cases.add(name, work -> {
            Path dest = bookFolder(work);
            Fixture.expectSuccess(unpack(work, book, List.of(), Map.of(), dest));
            Set<String> actual = new TreeSet<>();
            try (Stream<Path> walk = Files.walk(dest)) {
                walk.filter(path -> !path.equals(dest))
                        .forEach(path -> actual.add(dest.relativize(path) + (Files.isDirectory(path) ? "/" : "")));
            }
            check(actual.equals(new TreeSet<>(List.of(staged))), "staged " + actual + ", expected " + new TreeSet<>(List.of(staged)));
        });
    }

    /** Refused alike whether the book is to be written or only indexed; an index gets no record of it. */
    private static void addRefused(TestCases cases, String name, Book book, List<String> properties, Map<String, String> environment,
            String... fragments) {
        cases.add(name, work -> {
            Path dest = bookFolder(work);
            Fixture.expectFailure(unpack(work, book, properties, environment, dest), fragments);
            check(Fixture.files(dest).isEmpty(), "something was staged: " + Fixture.files(dest).keySet());

            Path index = work.resolve("indexed/sources.idx");
            Path indexedDest = work.resolve("indexed/book1");
            Map<String, String> indexing = new HashMap<>(environment);
            indexing.put("FOLVANE_BOOK_SOURCES", index.toString());
            Fixture.expectFailure(unpack(work, book, properties, indexing, indexedDest), fragments);
            check(Fixture.files(indexedDest).isEmpty(), "something was staged while indexing: " + Fixture.files(indexedDest).keySet());
            check(!Files.exists(index) || Files.size(index) == 0, "the refused book was indexed");
        });
    }

    private static void addRefused(TestCases cases, String name, Book book, String... fragments) {
        addRefused(cases, name, book, List.of(), Map.of(), fragments);
    }

    private static Path bookFolder(Path work) {
        return work.resolve("stage/bin/com/marrowfen/mobile/quirel/123/book1");
    }

    private static ToolRun unpack(Path work, Book book, List<String> properties, Map<String, String> environment, Path dest)
            throws Exception {
        Path file = Fixture.write(work.resolve("in/book.zip"), book.make());
        return Fixture.unzipWith(work, properties, environment, "-UZ", file.toString(), dest.toString(), "GBK");
    }

    private static Book utf8(Object... namesAndContents) {
        return () -> ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.entries(namesAndContents));
    }

    private static Book epubWithout(String entry) {
        return () -> {
            Map<String, byte[]> entries = ZipFixtures.epub("OEBPS/content.opf", "chapter.xhtml");
            entries.remove(entry);
            return ZipFixtures.zip(StandardCharsets.UTF_8, entries);
        };
    }

    /** Thirty entries whose end record claims one. */
    private static ByteBuffer countBomb() throws Exception {
        Object[] entries = new Object[60];
        for (int i = 0; i < 30; i++) {
            entries[2 * i] = "file" + i + ".txt";
            entries[2 * i + 1] = "x";
        }
        ByteBuffer zip = utf8(entries).make();
        ZipFixtures.declareEntryCount(zip, 1);
        return zip;
    }

    /** Three incompressible 200,000-byte chapters: each small, together 600,000 bytes. */
    private static Book threeChapters() {
        byte[][] chapters = new byte[3][200_000];
        Random random = new Random(11);
        for (byte[] chapter : chapters) {
            random.nextBytes(chapter);
        }
        return utf8("1.txt", chapters[0], "2.txt", chapters[1], "3.txt", chapters[2]);
    }

    static TestCases cases() {
        TestCases cases = new TestCases();
        addUnpacked(cases, "an EPUB whose package lies in _chapters",
                () -> ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.epub("_chapters/content.opf", "ch1.xhtml")),
                "mimetype", "%4d4554412d494e46/", CONTAINER, "%5f6368617074657273/", "%5f6368617074657273/content.opf",
                "%5f6368617074657273/ch1.xhtml");
        addUnpacked(cases, "an EPUB with mimetype last and flagged UTF-8 Chinese names", () -> {
            Map<String, byte[]> entries = ZipFixtures.epub("文本/content.opf", "第一章.xhtml");
            entries.put("mimetype", entries.remove("mimetype"));
            return ZipFixtures.zip(StandardCharsets.UTF_8, entries);
        }, "%4d4554412d494e46/", CONTAINER, "文本/", "文本/content.opf", "文本/第一章.xhtml", "mimetype");
        addUnpacked(cases, "an EPUB known by its container alone, with unflagged UTF-8 Chinese names", () -> {
            Map<String, byte[]> entries = ZipFixtures.epub("正文/content.opf", "第一章.xhtml");
            entries.remove("mimetype");
            ByteBuffer zip = ZipFixtures.zip(StandardCharsets.UTF_8, entries);
            ZipFixtures.clearUtf8Flags(zip);
            return zip;
        }, "%4d4554412d494e46/", CONTAINER, "正文/", "正文/content.opf", "正文/第一章.xhtml");
        addUnpacked(cases, "a text book with names the APK builder drops, and macOS metadata",
                utf8("Payload.class", "x", ".DS_Store", "x", "__MACOSX/", "", "__MACOSX/._chapter1.txt", "x", "chapter1.txt", "x",
                        "CVS/Notes.JAVA", "x", "draft.txt~", "x", "%41.txt", "x", "100%.txt", "x", "_第一章.txt", "x",
                        "extra/__MACOSX/._y", "x", "extra/y", "x"),
                "%5061796c6f61642e636c617373", "%2e44535f53746f7265", "chapter1.txt", "%435653/", "%435653/%4e6f7465732e4a415641",
                "%64726166742e7478747e", "%2534312e747874", "100%.txt", "%5fe7acace4b880e7aba02e747874", "extra/", "extra/y");

        addRefused(cases, "an empty ZIP", () -> ByteBuffer.wrap(new byte[] {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                "book.zip", "holds no files");
        addRefused(cases, "a ZIP of folders only", utf8("a/", "", "a/b/", ""), "holds no files");
        addRefused(cases, "a ZIP of macOS metadata only", utf8("__MACOSX/._a.txt", "x"), "holds no files");
        addRefused(cases, "an EPUB known by its mimetype, without a container", utf8("chapter.xhtml", "<html/>", "mimetype", "application/epub+zip"),
                "no readable META-INF/container.xml");
        addRefused(cases, "an EPUB whose container names a missing package document", epubWithout("OEBPS/content.opf"),
                "names no readable package document");
        addRefused(cases, "an EPUB whose reading order names only a missing chapter", epubWithout("OEBPS/chapter.xhtml"),
                "no readable content document");

        addRefused(cases, "a count bomb: 30 entries, the end record claims 1", HostileBookTests::countBomb,
                "declares 1 entries, its central directory holds 30");
        addRefused(cases, "a count bomb beyond the entry limit", HostileBookTests::countBomb, List.of("-Dfvmtool.maxEntries=10"), Map.of(),
                "holds 30 entries", "limit of 10");
        addRefused(cases, "an overlap bomb: one entry's record listed five more times",
                () -> ZipFixtures.repeatCentralRecord(utf8("chapter.txt", "text").make(), 0, 5), "overlap");
        addRefused(cases, "an entry whose data covers the next entry's header", () -> {
            ByteBuffer zip = utf8("a.txt", "aaaa", "b.txt", "bbbb").make();
            ZipFixtures.declarePackedSize(zip, 0, 60);
            return zip;
        }, "entries \"a.txt\" and \"b.txt\" overlap");
        addRefused(cases, "an entry whose data runs into the central directory", () -> {
            ByteBuffer zip = utf8("a.txt", "aaaa").make();
            ZipFixtures.declarePackedSize(zip, 0, 60);
            return zip;
        }, "entry \"a.txt\" runs into the central directory");
        addRefused(cases, "a local header naming another file than the central directory", () -> {
            ByteBuffer zip = utf8("good.txt", "good").make();
            ZipFixtures.renameLocalHeader(zip, 0, "evil.txt");
            return zip;
        }, "entry \"good.txt\" is named \"evil.txt\" in its local header");

        addRefused(cases, "bytes hidden after an entry's deflated stream",
                () -> ZipFixtures.appendToPackedData(utf8("chapter.txt", "第一章 text", "b.txt", "b").make(), 0,
                        "<script>hidden</script>".getBytes(StandardCharsets.UTF_8)),
                "entry \"chapter.txt\" has data after the end of its compressed stream");
        // Readers that trust the local header (unzip does) would read another archive.
        Object[][] localHeaderLies = {
            {"method", 8, 0, false, "compression method"},
            {"data descriptor flag", 6, 0x800, false, "data descriptor"},
            {"CRC", 14, 0x12345678, true, "CRC"},
            {"size", 22, 99, true, "sizes"},
            {"packed size", 18, 7, true, "sizes"},
        };
        for (Object[] lie : localHeaderLies) {
            addRefused(cases, "a local header that tells another " + lie[0] + " than the central directory", () -> {
                ByteBuffer zip = utf8("chapter.txt", "第一章 text").make();
                ZipFixtures.changeLocalHeader(zip, 0, (Integer) lie[1], (Integer) lie[2], (Boolean) lie[3]);
                return zip;
            }, "the local header of entry \"chapter.txt\" disagrees with the central directory on its " + lie[4]);
        }
        addRefused(cases, "a data descriptor that tells another size than the central directory", () -> {
            ByteBuffer zip = utf8("chapter.txt", "第一章 text").make();
            ZipFixtures.declareDescribedSize(zip, 0, 1000);
            return zip;
        }, "the local header of entry \"chapter.txt\" disagrees with the central directory on its data descriptor");
        addRefused(cases, "small entries together over a lowered total limit", threeChapters(), List.of("-Dfvmtool.maxTotalBytes=500000"),
                Map.of(), "over the limit of 500000 bytes");
        addRefused(cases, "a book beyond what is left of the build's budget", threeChapters(), List.of(),
                Map.of("FOLVANE_UNPACK_BUDGET", "500000"), "the build's books together are too large", "500000 bytes left");
        addRefused(cases, "a budget larger than the book limit: the book limit is named", threeChapters(), List.of("-Dfvmtool.maxTotalBytes=500000"),
                Map.of("FOLVANE_UNPACK_BUDGET", "900000"), "over the limit of 500000 bytes");
        addRefused(cases, "a budget that is not a number", utf8("a.txt", "a"), List.of(), Map.of("FOLVANE_UNPACK_BUDGET", "4G"),
                "FOLVANE_UNPACK_BUDGET", "\"4G\"");

        cases.add("a file and a folder of one name, written or indexed", work -> {
            Book book = utf8("x", "file", "x/y.txt", "inside");
            for (Map<String, String> environment : List.of(Map.<String, String>of(),
                    Map.of("FOLVANE_BOOK_SOURCES", work.resolve("sources.idx").toString()))) {
                Path dest = work.resolve("stage" + environment.size());
                Fixture.expectFailure(unpack(work, book, List.of(), environment, dest), "cannot unpack entry \"x", "the destination holds a");
            }
            check(!Files.exists(work.resolve("sources.idx")), "the refused book was indexed");
        });
        addRefused(cases, "two entries of one name", () -> {
            ByteBuffer zip = utf8("chapter1.txt", "first", "chapter2.txt", "second").make();
            ZipFixtures.renameEntry(zip, 1, "chapter1.txt");
            return zip;
        }, "two entries named \"chapter1.txt\"");
        addRefused(cases, "an Android package chosen as a book",
                utf8("AndroidManifest.xml", "x", "classes.dex", "dex", "res/raw/a.txt", "x"), "Android installation package (APK)");
        addRefused(cases, "a Java program chosen as a book", utf8("META-INF/MANIFEST.MF", "Main-Class: A", "A.class", "x"),
                "Java program (JAR)");
        addRefused(cases, "a picture larger than the reader shows, not cut short",
                () -> ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.entries("chapter.txt", "text", "images/map.png",
                        new byte[(17 << 20)])), "\"images/map.png\" takes 17 MB", "up to 16 MB");

        Book notZip = () -> ByteBuffer.wrap("just text".getBytes(StandardCharsets.UTF_8));
        addRefused(cases, "not a ZIP, in simplified Chinese", notZip, List.of(), Map.of("FOLVANE_LANGUAGE", "CN"),
                "无法解包书籍文件", "book.zip", "不是有效的 ZIP 或 EPUB 文件");
        addRefused(cases, "not a ZIP, in traditional Chinese", notZip, List.of(), Map.of("FOLVANE_LANGUAGE", "TW"),
                "無法解開書籍檔案", "book.zip", "不是有效的 ZIP 或 EPUB 檔案");
        addRefused(cases, "beyond the budget, in simplified Chinese", threeChapters(), List.of(),
                Map.of("FOLVANE_LANGUAGE", "CN", "FOLVANE_UNPACK_BUDGET", "500000"), "本次生成的书籍合计过大", "500000 字节");
        return cases;
    }
}
