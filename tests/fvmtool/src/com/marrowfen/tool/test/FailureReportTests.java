package com.marrowfen.tool.test;

import static com.marrowfen.tool.test.TestCases.check;

import java.nio.ByteBuffer;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Map;
import java.util.Random;

/**
 * The failure contract: exit code 0, and error.log beside the jar replaced by one line naming the
 * file and the fault, whatever went wrong.
 */
final class FailureReportTests {
    private FailureReportTests() {
    }

    interface Archive {
        /** Makes the archive argument below work; returns the path to pass. */
        String make(Path work) throws Exception;
    }

    private static void addCase(TestCases cases, String name, Archive archive, String encoding, String... fragments) {
        cases.add(name, work -> {
            Fixture.write(work.resolve("app/error.log"), "OLD\nOLD");
            String path = archive.make(work);
            Path dest = work.resolve("stage/book1");
            Fixture.expectFailure(Fixture.unzip(work, "-UZ", path, dest.toString(), encoding), fragments);
            check(!Files.exists(work.resolve("app/error.log")) || !Fixture.files(work.resolve("app")).get("error.log").contains("OLD"),
                    "error.log kept its old content");
            check(Fixture.files(dest).isEmpty(), "something was unpacked");
        });
    }

    /** A book whose first entry deflates, so that a flipped byte breaks it before anything is written. */
    private static ByteBuffer book() throws Exception {
        Random random = new Random(5);
        byte[] text = new byte[200_000];
        for (int i = 0; i < text.length; i++) {
            text[i] = (byte) ('a' + random.nextInt(10));
        }
        return ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.entries("chapter.txt", text, "a.txt", "a"));
    }

    static TestCases cases() {
        TestCases cases = new TestCases();
        addCase(cases, "a missing book", work -> work.resolve("missing.zip").toString(), "UTF-8", "missing.zip", "no such file");
        addCase(cases, "a folder given as book", work -> Files.createDirectories(work.resolve("folder.zip")).toString(), "UTF-8",
                "folder.zip", "folder");
        addCase(cases, "a text file given as book", work -> Fixture.write(work.resolve("notes.zip"), "just text").toString(), "UTF-8",
                "notes.zip", "not a ZIP or EPUB book");
        addCase(cases, "a book cut in half", work -> {
            byte[] whole = book().array();
            return Fixture.write(work.resolve("half.zip"), ByteBuffer.wrap(Arrays.copyOf(whole, whole.length / 2))).toString();
        }, "UTF-8", "half.zip", "not a ZIP or EPUB book");
        addCase(cases, "a book with a damaged entry", work -> {
            ByteBuffer zip = book();
            ZipFixtures.corruptData(zip, 0);
            return Fixture.write(work.resolve("damaged.zip"), zip).toString();
        }, "UTF-8", "damaged.zip", "entry \"chapter.txt\" is damaged");
        addCase(cases, "a book with GBK names read as UTF-8", work -> {
            Map<String, byte[]> entries = ZipFixtures.entries("小说/第一章.txt", "一");
            return Fixture.write(work.resolve("gbk.zip"), ZipFixtures.zip(Charset.forName("GBK"), entries)).toString();
        }, "UTF-8", "gbk.zip", "is not valid UTF-8 text");
        addCase(cases, "an unknown encoding", work -> Fixture.write(work.resolve("book.zip"), book()).toString(), "KLINGON",
                "unknown encoding \"KLINGON\"");
        cases.add("a destination that cannot be created", work -> {
            Path book = Fixture.write(work.resolve("book.zip"), book());
            Fixture.write(work.resolve("stage"), "a file where a folder should be");
            Fixture.expectFailure(Fixture.unzip(work, "-UZ", book.toString(), work.resolve("stage/book1").toString(), "UTF-8"),
                    "book.zip", "cannot create the destination folder");
        });
        cases.add("a jar reached through a link writes error.log beside the link", work -> {
            Path built = work.resolve("build/fvmtool.jar");
            Files.createDirectories(built.getParent());
            Files.copy(Fixture.unzipperJar, built);
            Files.createDirectories(work.resolve("app"));
            Files.createSymbolicLink(work.resolve("app/fvmtool.jar"), built);
            Fixture.expectFailure(Fixture.unzip(work, "-UZ", work.resolve("missing.zip").toString(), work.resolve("stage").toString(), "UTF-8"),
                    "missing.zip", "no such file");
            check(!Files.exists(work.resolve("build/error.log")), "error.log went beside the link's target");
        });
        cases.add("wrong numbers of arguments and unknown modes", work -> {
            String[][] calls = {{}, {"-UZ"}, {"-UZ", "book.zip", "dest"}, {"-UZ1", "p.fvm", "dest", "UTF-8"}, {"-X", "a", "b", "c"},
                {"-UZ", "p.fvm", "dest", "UTF-8", "123/key", "GBK"}};
            for (String[] call : calls) {
                Fixture.expectFailure(Fixture.unzip(work, call), "usage");
            }
        });
        return cases;
    }
}
