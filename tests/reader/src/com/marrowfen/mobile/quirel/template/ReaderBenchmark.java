package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.reading.BookSearch;
import com.marrowfen.mobile.quirel.template.typeset.PageComposer;
import com.marrowfen.mobile.quirel.template.typeset.TextRuns;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;
import java.lang.management.ManagementFactory;
import java.lang.management.MemoryPoolMXBean;
import java.lang.management.MemoryType;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * Times the reader's book code on a generated 200 MB GBK text book and a 300-chapter EPUB: time
 * to the first page, time per page turn (the text of a page read, without the platform's layout),
 * the slowest EPUB page turn while a search reads the whole book, and the heap's peak; then the
 * composition of a Chinese page (line breaking and justification, with a fixed-width face in
 * place of the phone's fonts), the Chinese conversion's throughput and the size its tables add.
 * Usage: ReaderBenchmark WORK_FOLDER VARIANTS_FOLDER (run it with the heap to be shown).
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
        searchDuringTurns(work);
        composition();
        conversion(Path.of(args[1]));
    }

    /**
     * Page turns in a small chapter on one thread while another searches the book, whose other
     * chapter is a 4 MB one, as the reader's threads do.
     */
    private static void searchDuringTurns(Path work) throws Exception {
        byte[] paragraph = "<p>山中无甲子，寒尽不知年。清晨推窗，雾气从竹林间慢慢散开。</p>\n".getBytes(java.nio.charset.StandardCharsets.UTF_8);
        Path apk = MemoryTests.SingleChapterEpub.book(2, n -> out -> {
            for (int i = 0; i < (n == 0 ? 100 : (4 << 20) / paragraph.length); i++) {
                out.write(paragraph);
            }
        }).writeApk(work.resolve("search.apk"));
        System.out.println("EPUB of a small and a 4 MB chapter: page turns in the small one");
        try (BookFixtures.Opened opened = BookFixtures.openFirst(apk, "", null)) {
            Book book = opened.book();
            for (boolean searching : new boolean[] {false, true}) {
                AtomicBoolean stop = new AtomicBoolean();
                Thread search = new Thread(() -> {
                    try {
                        while (!stop.get()) {
                            BookSearch.find(book.searchView(), "no such words", null, stop::get);
                        }
                    } catch (java.io.IOException e) {
                        throw new IllegalStateException(e);
                    }
                });
                if (searching) {
                    search.start();
                }
                long worst = 0;
                for (int turn = 0; turn < 2000; turn++) {
                    long start = System.nanoTime();
                    book.slice(0, (turn * 37) % 200, PAGE);
                    worst = Math.max(worst, System.nanoTime() - start);
                }
                stop.set(true);
                if (searching) {
                    search.join();
                }
                System.out.printf(Locale.ROOT, "  slowest of 2000 page turns%s: %.3f ms%n",
                        searching ? " while a search reads the whole book" : "", worst / 1e6);
            }
        }
    }

    /** Composing pages of a Chinese novel, a phone's page of text at a time. */
    private static void composition() throws Exception {
        String text = BookFixtures.decoded(BookFixtures.gbkNovel(2 << 20, 64 << 10));
        System.out.println("Chinese page composition (a 360 x 640 page of 18 px type, fixed-width face)");
        for (int kind = 0; kind < 3; kind++) {
            boolean compress = kind == 1;
            boolean vertical = kind == 2;
            PageComposer composer = new PageComposer(new FixedMetrics(), new PageComposer.Settings(360, 640, FixedMetrics.EM,
                    1.4f, 0.5f, 2f, true, compress, vertical));
            int pages = 0;
            long start = System.nanoTime();
            for (int from = 0; from + 6000 < text.length(); pages++) {
                PageComposer.Page page = composer.compose(new TextRuns(StyledText.plain(text.substring(from, from + 6000))), 0, true);
                from += Math.max(1, page.end);
            }
            System.out.printf(Locale.ROOT, "  %s, justified%s: %.3f ms per page over %d pages%n", vertical ? "vertical" : "horizontal",
                    compress ? ", punctuation compressed" : "", (System.nanoTime() - start) / 1e6 / pages, pages);
        }
    }

    private static void conversion(Path variants) throws Exception {
        String text = BookFixtures.decoded(BookFixtures.gbkNovel(4 << 20, 64 << 10));
        System.out.println("Simplified to traditional conversion");
        for (String table : new String[] {ChineseVariants.TO_TRADITIONAL, ChineseVariants.TO_SIMPLIFIED}) {
            byte[] bytes = Files.readAllBytes(variants.resolve(table));
            java.io.ByteArrayOutputStream deflated = new java.io.ByteArrayOutputStream();
            try (java.util.zip.DeflaterOutputStream out = new java.util.zip.DeflaterOutputStream(deflated,
                    new java.util.zip.Deflater(java.util.zip.Deflater.BEST_COMPRESSION))) {
                out.write(bytes);
            }
            System.out.printf(Locale.ROOT, "  %s: %d KB in the template, %d KB compressed in the app%n", table,
                    bytes.length >> 10, deflated.size() >> 10);
        }
        ChineseVariants toTraditional = new ChineseVariants(Files.readAllBytes(variants.resolve(ChineseVariants.TO_TRADITIONAL)));
        long start = System.nanoTime();
        long converted = 0;
        for (int from = 0; from < text.length(); from += 6000) {
            converted += toTraditional.convert(text.substring(from, Math.min(text.length(), from + 6000))).length();
        }
        System.out.printf(Locale.ROOT, "  %.1f million characters per second over %d characters%n",
                converted / ((System.nanoTime() - start) / 1e9) / 1e6, converted);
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
