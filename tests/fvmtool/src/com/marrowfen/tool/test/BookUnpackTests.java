package com.marrowfen.tool.test;

import static com.marrowfen.tool.test.TestCases.check;

import java.nio.ByteBuffer;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Map;
import java.util.Random;

/** Command U2: books as ZIP and EPUB, with their names in the encodings books really carry. */
final class BookUnpackTests {
    private BookUnpackTests() {
    }

    private static void addCase(TestCases cases, String name, Charset written, boolean clearUtf8Flag, String encodingArgument,
            Map<String, byte[]> entries) {
        cases.add(name, work -> {
            ByteBuffer archive = ZipFixtures.zip(written, entries);
            if (clearUtf8Flag) {
                ZipFixtures.clearUtf8Flags(archive);
            }
            Path book = Fixture.write(work.resolve("in/book.zip"), archive);
            Path dest = work.resolve("stage/bin/com/marrowfen/mobile/quirel/123/book1");
            Fixture.expectSuccess(Fixture.unzip(work, "-UZ", book.toString(), dest.toString(), encodingArgument));
            Fixture.checkFiles(dest, Fixture.expectedFiles(entries));
            for (String entry : entries.keySet()) {
                check(!entry.endsWith("/") || Files.isDirectory(dest.resolve(entry)), "folder entry " + entry + " missing");
            }
        });
    }

    static TestCases cases() {
        TestCases cases = new TestCases();
        byte[] large = new byte[3 << 20];
        new Random(7).nextBytes(large);
        addCase(cases, "UTF-8 flagged names, folders, an empty folder, a 3 MB entry; GBK argument ignored for them",
                StandardCharsets.UTF_8, false, "GBK", ZipFixtures.entries(
                        "readme.txt", "hello", "章节/第一章.txt", "第一章内容", "empty/", "", "images/cover.jpg", large));
        addCase(cases, "GBK names from Windows (no UTF-8 flag)", Charset.forName("GBK"), false, "GBK",
                ZipFixtures.entries("小说/第一章.txt", "一", "小说/第二章.txt", "二"));
        addCase(cases, "BIG5 names from Windows (no UTF-8 flag)", Charset.forName("x-windows-950"), false, "BIG5",
                ZipFixtures.entries("小說/第一章.txt", "一", "碁譜.txt", "棋"));
        addCase(cases, "plain ASCII names with the UTF-8 argument", StandardCharsets.UTF_8, true, "UTF-8",
                ZipFixtures.entries("a.txt", "a", "./b/./c.txt", "c", "d//e.txt", "e"));
        cases.add("-UZN: several books in one run, held together to the build's allowance", work -> {
            byte[] noise = new byte[300_000];
            new Random(3).nextBytes(noise);
            Map<String, byte[]> first = ZipFixtures.entries("一.txt", noise);
            Map<String, byte[]> second = ZipFixtures.entries("二/二.txt", noise);
            Path one = Fixture.write(work.resolve("in/one.zip"), ZipFixtures.zip(StandardCharsets.UTF_8, first));
            Path two = Fixture.write(work.resolve("in/two.zip"), ZipFixtures.zip(StandardCharsets.UTF_8, second));
            Path books = work.resolve("stage/bin/com/marrowfen/mobile/quirel/123");
            Fixture.expectSuccess(Fixture.unzip(work, "-UZN", "UTF-8", one.toString(), books.resolve("book1").toString(),
                    two.toString(), books.resolve("book2").toString()));
            Fixture.checkFiles(books.resolve("book1"), Fixture.expectedFiles(first));
            Fixture.checkFiles(books.resolve("book2"), Fixture.expectedFiles(second));

            Path again = work.resolve("again");
            ToolRun overBudget = Fixture.unzipWith(work, List.of(), Map.of("FOLVANE_UNPACK_BUDGET", "500000"), "-UZN", "UTF-8",
                    one.toString(), again.resolve("book1").toString(), two.toString(), again.resolve("book2").toString());
            Fixture.expectFailure(overBudget, two.toString(), "the build's books together are too large");
        });
        cases.add("indexed: books checked but not written, held to the allowance with the books indexed before", work -> {
            byte[] noise = new byte[300_000];
            new Random(5).nextBytes(noise);
            Path one = Fixture.write(work.resolve("in/one.zip"), ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.entries("一/一.txt", noise)));
            Path two = Fixture.write(work.resolve("in/two.zip"), ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.entries("二.txt", noise)));
            Path index = work.resolve("sources.idx");
            Path books = work.resolve("stage/bin/com/marrowfen/mobile/quirel/123");
            Fixture.expectSuccess(Fixture.unzipWith(work, List.of(), Map.of("FOLVANE_BOOK_SOURCES", index.toString()), "-UZ",
                    one.toString(), books.resolve("book1").toString(), "UTF-8"));
            check(Fixture.files(books).isEmpty(), "files were written: " + Fixture.files(books).keySet());
            check(Files.isDirectory(books.resolve("book1/一")), "the indexed file's folder is missing");
            check(Files.size(index) > 0, "nothing was indexed");

            ToolRun overBudget = Fixture.unzipWith(work, List.of(), Map.of("FOLVANE_BOOK_SOURCES", index.toString(),
                    "FOLVANE_UNPACK_BUDGET", "500000"), "-UZ", two.toString(), books.resolve("book2").toString(), "UTF-8");
            Fixture.expectFailure(overBudget, "the build's books together are too large", "200000 bytes left");
            Files.delete(work.resolve("app/error.log"));  // as the build does before each run
            Fixture.expectSuccess(Fixture.unzipWith(work, List.of(), Map.of("FOLVANE_BOOK_SOURCES", index.toString(),
                    "FOLVANE_UNPACK_BUDGET", "600000"), "-UZ", two.toString(), books.resolve("book2").toString(), "UTF-8"));
        });
        return cases;
    }
}