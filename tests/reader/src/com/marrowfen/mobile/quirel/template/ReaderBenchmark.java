package com.marrowfen.mobile.quirel.template;

import java.lang.management.ManagementFactory;
import java.lang.management.MemoryPoolMXBean;
import java.lang.management.MemoryType;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Locale;

/**
 * Times the reader's book code on a generated 200 MB GBK text book and a 300-chapter EPUB: time
 * to the first page, time per page turn (the text of a page read, without the platform's layout)
 * and the heap's peak. Usage: ReaderBenchmark WORK_FOLDER (run it with the heap to be shown).
 */
public final class ReaderBenchmark {
    private static final int PAGE = 2000;
    private static final int TURNS = 500;

    private ReaderBenchmark() {
    }

    public static void main(String[] args) throws Exception {
        Path work = Path.of(args[0]);
        System.out.printf(Locale.ROOT, "heap limit %d MB%n", Runtime.getRuntime().maxMemory() >> 20);
        textBook(work);
        epub(work);
    }

    private static void textBook(Path work) throws Exception {
        long size = 200L << 20;
        Path apk = new BookFixtures().put("book1/novel.txt", BookFixtures.gbkNovel(size, 256 << 10))
                .writeApk(work.resolve("text.apk"));
        Path cache = Files.createDirectories(work.resolve("cache"));
        System.out.printf(Locale.ROOT, "text book: %d MB of GBK text, compressed in the package%n", size >> 20);
        Place deep;
        resetPeaks();
        long start = System.nanoTime();
        try (BookFixtures.Opened opened = TextBookTests.openText(apk, cache)) {
            Book book = opened.book();
            book.slice(0, 0, PAGE);
            report("first page, nothing kept yet", start);
            turns(book, 0, 0);
            start = System.nanoTime();
            book.prepare();
            List<TocEntry> contents = book.contents();
            report("whole index (" + contents.size() + " chapters, " + book.sectionLength(0) + " characters), in the background", start);
            deep = contents.get(contents.size() * 9 / 10).place;
        }
        resetPeaks();
        start = System.nanoTime();
        try (BookFixtures.Opened opened = TextBookTests.openText(apk, cache)) {
            opened.book().slice(deep.section, deep.offset, PAGE);
            report("first page at 90% on a later start, index kept", start);
            turns(opened.book(), deep.section, deep.offset);
        }
        printPeak();
    }

    private static void epub(Path work) throws Exception {
        Path apk = EpubFixture.addTo(new BookFixtures(), "book1", 300).writeApk(work.resolve("epub.apk"));
        System.out.println("EPUB: 300 chapters with images, notes, styles and a nav document");
        resetPeaks();
        for (String run : new String[] {"first start of the JVM's XML parser", "a later start"}) {
            long start = System.nanoTime();
            try (BookFixtures.Opened opened = BookFixtures.openFirst(apk, "", null)) {
                opened.book().slice(0, 0, PAGE);
                report("first page, " + run + " (package and nav read, first chapter converted)", start);
            }
        }
        try (BookFixtures.Opened opened = BookFixtures.openFirst(apk, "", null)) {
            Book book = opened.book();
            long start = System.nanoTime();
            int turns = 0;
            for (int section = 0; section < book.sectionCount(); section++) {
                for (long offset = 0; offset < book.sectionLength(section); offset += PAGE) {
                    book.slice(section, offset, PAGE);
                    turns++;
                }
            }
            System.out.printf(Locale.ROOT, "  page turn: %.3f ms on average over %d pages through every chapter%n",
                    (System.nanoTime() - start) / 1e6 / turns, turns);
        }
        printPeak();
    }

    private static void turns(Book book, int section, long from) throws Exception {
        long start = System.nanoTime();
        long offset = from;
        for (int i = 0; i < TURNS; i++) {
            offset += book.slice(section, offset, PAGE).length();
        }
        System.out.printf(Locale.ROOT, "  page turn: %.3f ms on average over %d pages%n", (System.nanoTime() - start) / 1e6 / TURNS, TURNS);
    }

    private static void report(String what, long start) {
        System.out.printf(Locale.ROOT, "  %s: %.0f ms%n", what, (System.nanoTime() - start) / 1e6);
    }

    private static void resetPeaks() {
        System.gc();
        for (MemoryPoolMXBean pool : ManagementFactory.getMemoryPoolMXBeans()) {
            pool.resetPeakUsage();
        }
    }

    private static void printPeak() {
        long peak = 0;
        for (MemoryPoolMXBean pool : ManagementFactory.getMemoryPoolMXBeans()) {
            if (pool.getType() == MemoryType.HEAP) {
                peak += pool.getPeakUsage().getUsed();
            }
        }
        System.out.printf(Locale.ROOT, "  peak heap: %.1f MB%n", peak / 1048576.0);
    }
}
