package com.marrowfen.tool;

import java.nio.charset.Charset;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.UnaryOperator;

/**
 * Unpacks a ZIP archive into a safe destination. Every entry is checked before the first byte is
 * written, so a refused name or link leaves nothing behind; the size limits are checked again on
 * the bytes actually inflated, since the sizes an archive declares can lie. Large archives are
 * inflated on two threads: inflating is most of the work, and the JVM's start-up is paid already.
 */
final class ZipUnpacker {
    private static final long PARALLEL_MIN_BYTES = 4 << 20;
    private static final int MAX_THREADS = 2;

    private final SafeDestination destination;
    private final ArchiveLimits limits;

    ZipUnpacker(SafeDestination destination, ArchiveLimits limits) {
        this.destination = destination;
        this.limits = limits;
    }

    /**
     * Unpacks every entry of an archive of this system's own, or only those whose name is onlyName
     * or ends in "/" + onlyName when that is not null.
     */
    void unpack(Path archive, Charset names, String onlyName) throws UnpackFailure {
        try (ZipArchive zip = ZipArchive.open(archive, names, limits)) {
            List<ArchiveEntry> chosen = new ArrayList<ArchiveEntry>();
            for (ArchiveEntry entry : zip.entries()) {
                if (onlyName == null || entry.name().equals(onlyName) || entry.name().endsWith("/" + onlyName)) {
                    chosen.add(entry);
                }
            }
            if (onlyName != null && chosen.stream().allMatch(ArchiveEntry::isFolder)) {
                throw new UnpackFailure(Message.NO_ENTRY, onlyName);
            }
            write(zip, chosen, UnaryOperator.identity(), null);
        }
    }

    /**
     * Unpacks a book under the names its reader app looks for, leaving out macOS metadata.
     * Refuses a book that would give the reader nothing to show. Returns the bytes written.
     */
    long unpackBook(Path book, Charset names) throws UnpackFailure {
        BookSourceIndex sources = BookSourceIndex.before(book);
        try (ZipArchive zip = ZipArchive.open(book, names, limits)) {
            List<ArchiveEntry> chosen = new ArrayList<ArchiveEntry>();
            for (ArchiveEntry entry : zip.entries()) {
                if (!BookFileNames.isMacMetadata(entry.name())) {
                    chosen.add(entry);
                }
            }
            if (chosen.stream().allMatch(ArchiveEntry::isFolder)) {
                throw new UnpackFailure(Message.BOOK_EMPTY);
            }
            BookKindCheck.check(chosen);
            if (zip.isEpub()) {
                EpubContent.check(zip, chosen);
            }
            return write(zip, chosen, BookFileNames::escape, sources);
        }
    }

    /**
     * Checks every entry's name and declared size, then creates the folders, then writes the files;
     * or, when `sources` is not null, checks the files as if writing them and records where they lie.
     */
    private long write(ZipArchive zip, List<ArchiveEntry> entries, UnaryOperator<String> segmentName, BookSourceIndex sources)
            throws UnpackFailure {
        List<ArchiveEntry> files = new ArrayList<ArchiveEntry>();
        List<Path> fileTargets = new ArrayList<Path>();
        List<ArchiveEntry> folders = new ArrayList<ArchiveEntry>();
        List<Path> folderTargets = new ArrayList<Path>();
        long declaredTotal = 0;
        for (ArchiveEntry entry : entries) {
            Path target = destination.resolve(entry.name(), segmentName);
            declaredTotal += entry.size();
            limits.checkSize(entry.name(), entry.size(), entry.compressedSize(), declaredTotal);
            (entry.isFolder() ? folders : files).add(entry);
            (entry.isFolder() ? folderTargets : fileTargets).add(target);
        }
        for (int i = 0; i < folderTargets.size(); i++) {
            try {
                destination.makeFolder(folderTargets.get(i));
            } catch (UnpackFailure e) {
                throw new UnpackFailure(e, Message.ENTRY_NOT_UNPACKED, folders.get(i).name(), e.getMessage());
            }
        }
        int threads = declaredTotal >= PARALLEL_MIN_BYTES ? Math.min(MAX_THREADS, Runtime.getRuntime().availableProcessors()) : 1;
        byte[][] packedDigests = sources == null ? null : new byte[files.size()][];
        long written = writeFiles(zip, files, fileTargets, threads, packedDigests);
        if (sources != null) {
            for (int i = 0; i < fileTargets.size(); i++) {
                try {
                    destination.checkNothingAt(fileTargets.get(i));
                } catch (UnpackFailure e) {
                    throw new UnpackFailure(e, Message.ENTRY_NOT_UNPACKED, files.get(i).name(), e.getMessage());
                }
            }
            sources.record(files, fileTargets, packedDigests);
        }
        return written;
    }

    /**
     * Writes the files on the calling thread and threads - 1 helpers, or only checks them and fills
     * packedDigests when that is not null; rethrows the first failure.
     */
    private long writeFiles(ZipArchive zip, List<ArchiveEntry> files, List<Path> targets, int threads, byte[][] packedDigests)
            throws UnpackFailure {
        AtomicInteger next = new AtomicInteger();
        AtomicLong totalWritten = new AtomicLong();
        AtomicReference<Throwable> failure = new AtomicReference<Throwable>();
        List<Thread> helpers = new ArrayList<Thread>();
        for (int i = 1; i < threads; i++) {
            Thread helper = new Thread(new EntryWriter(zip, destination, limits, files, targets, next, totalWritten, failure, packedDigests));
            helper.start();
            helpers.add(helper);
        }
        new EntryWriter(zip, destination, limits, files, targets, next, totalWritten, failure, packedDigests).run();
        for (Thread helper : helpers) {
            joinUninterruptibly(helper);
        }
        Throwable first = failure.get();
        if (first instanceof UnpackFailure) {
            throw (UnpackFailure) first;
        }
        if (first instanceof RuntimeException) {
            throw (RuntimeException) first;
        }
        if (first != null) {
            throw (Error) first;
        }
        return totalWritten.get();
    }

    private static void joinUninterruptibly(Thread thread) {
        boolean interrupted = false;
        while (thread.isAlive()) {
            try {
                thread.join();
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) {
            Thread.currentThread().interrupt();
        }
    }
}
