package com.marrowfen.tool.test;

import static com.marrowfen.tool.test.TestCases.check;

import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Random;

/** Hostile books: names that leave the destination, links, zip bombs. Nothing may land outside. */
final class ArchiveSafetyTests {
    private ArchiveSafetyTests() {
    }

    interface Patch {
        void apply(ByteBuffer zip);
    }

    interface Setup {
        void prepare(Path dest, Path outside) throws Exception;
    }

    /**
     * Unpacks a book whose first entry is harmless and whose second is the culprit: the run must
     * fail naming the culprit, write nothing outside, and (unless sizes lie) write nothing at all.
     */
    private static void addCase(TestCases cases, String name, String culprit, byte[] content, Patch patch, Setup setup,
            List<String> properties, boolean nothingWritten, String... fragments) {
        cases.add(name, work -> {
            Path outside = work.resolve("outside");
            Files.createDirectories(outside);
            Path dest = work.resolve("stage/book1");
            Files.createDirectories(dest);
            setup.prepare(dest, outside);
            Map<String, String> before = Fixture.files(work);
            String culpritName = culprit.replace("OUTSIDE", outside.resolve("evil.txt").toString());
            ByteBuffer zip = ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.entries("good.txt", "good", culpritName, content));
            patch.apply(zip);
            Path book = Fixture.write(work.resolve("in/book.zip"), zip);
            ToolRun run = Fixture.unzipWith(work, properties, "-UZ", book.toString(), dest.toString(), "UTF-8");
            String[] expected = new String[fragments.length + 1];
            expected[0] = culpritName;
            System.arraycopy(fragments, 0, expected, 1, fragments.length);
            Fixture.expectFailure(run, expected);
            Map<String, String> after = Fixture.files(work);
            after.keySet().removeIf(file -> file.startsWith("in/") || file.startsWith("app/"));
            before.keySet().removeIf(file -> file.startsWith("app/"));
            if (nothingWritten) {
                check(after.equals(before), "files changed: " + after.keySet() + " (before: " + before.keySet() + ")");
            } else {
                after.keySet().removeIf(file -> file.equals("stage/book1/good.txt"));
                check(after.equals(before), "files changed beyond good.txt: " + after.keySet());
            }
        });
    }

    private static void addNameCase(TestCases cases, String culprit, String fragment) {
        addCase(cases, "entry \"" + culprit + "\"", culprit, "evil".getBytes(StandardCharsets.UTF_8), zip -> { }, (dest, outside) -> { },
                Collections.emptyList(), true, fragment);
    }

    static TestCases cases() {
        TestCases cases = new TestCases();
        addNameCase(cases, "../evil.txt", "\"..\"");
        addNameCase(cases, "a/../../../outside/evil.txt", "\"..\"");
        addNameCase(cases, "OUTSIDE", "absolute");
        addNameCase(cases, "C:evil.txt", "drive letter");
        addNameCase(cases, "C:/evil.txt", "drive letter");
        addNameCase(cases, "..\\..\\outside\\evil.txt", "backslash");
        addNameCase(cases, "./.", "names no file");
        addCase(cases, "a symbolic-link entry", "link", "../../outside".getBytes(StandardCharsets.UTF_8),
                zip -> ZipFixtures.makeSymlink(zip, 1), (dest, outside) -> { }, Collections.emptyList(), true, "symbolic link");
        addCase(cases, "a folder in the destination that is a link to outside", "sub/evil.txt", new byte[1], zip -> { },
                (dest, outside) -> Files.createSymbolicLink(dest.resolve("sub"), outside), Collections.emptyList(), false, "symbolic link");
        addCase(cases, "a file in the destination that is a link to outside", "target.txt", new byte[1], zip -> { },
                (dest, outside) -> {
                    Fixture.write(outside.resolve("target.txt"), "original");
                    Files.createSymbolicLink(dest.resolve("target.txt"), outside.resolve("target.txt"));
                }, Collections.emptyList(), false, "symbolic link");
        byte[] zeros = new byte[50 << 20];
        addCase(cases, "a zip bomb that declares its size", "bomb.txt", zeros, zip -> { }, (dest, outside) -> { },
                Collections.emptyList(), true, "expands more than 100 times");
        addCase(cases, "a zip bomb that hides its size", "bomb.txt", zeros, zip -> ZipFixtures.declareSize(zip, 1, 1000),
                (dest, outside) -> { }, Collections.emptyList(), false, "expands more than 100 times");
        byte[] noise = new byte[600_000];
        new Random(3).nextBytes(noise);
        addCase(cases, "more bytes than the total limit", "noise.bin", noise, zip -> { }, (dest, outside) -> { },
                List.of("-Dfvmtool.maxTotalBytes=500000"), true, "over the limit of 500000 bytes");
        addCase(cases, "more bytes than the total limit, hidden", "noise.bin", noise, zip -> ZipFixtures.declareSize(zip, 1, 10),
                (dest, outside) -> { }, List.of("-Dfvmtool.maxTotalBytes=500000"), false, "over the limit of 500000 bytes");
        cases.add("more entries than the limit", work -> {
            Object[] entries = new Object[22];
            for (int i = 0; i < 11; i++) {
                entries[2 * i] = "file" + i + ".txt";
                entries[2 * i + 1] = "x";
            }
            Path book = Fixture.write(work.resolve("book.zip"), ZipFixtures.zip(StandardCharsets.UTF_8, ZipFixtures.entries(entries)));
            Path dest = work.resolve("stage");
            Fixture.expectFailure(Fixture.unzipWith(work, List.of("-Dfvmtool.maxEntries=10"), "-UZ", book.toString(), dest.toString(), "UTF-8"),
                    "holds 11 entries", "limit of 10");
            check(Fixture.files(dest).isEmpty(), "files were written");
        });
        return cases;
    }
}
