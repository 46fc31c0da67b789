package com.marrowfen.tool;

import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicReference;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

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
     * Unpacks every entry, or only those whose name is onlyName or ends in "/" + onlyName when
     * that is not null. Names without the archive's UTF-8 flag are decoded with the given charset,
     * except in an EPUB, whose names are always UTF-8.
     */
    void unpack(Path archive, Charset names, String onlyName) throws UnpackFailure {
        Charset charset = checkDirectory(archive, names);
        try (ZipFile zip = openZip(archive, charset)) {
            List<ZipEntry> files = new ArrayList<ZipEntry>();
            List<Path> fileTargets = new ArrayList<Path>();
            List<ZipEntry> folders = new ArrayList<ZipEntry>();
            List<Path> folderTargets = new ArrayList<Path>();
            long declaredTotal = 0;
            for (Enumeration<? extends ZipEntry> all = zip.entries(); all.hasMoreElements();) {
                ZipEntry entry = all.nextElement();
                if (onlyName != null && !entry.getName().equals(onlyName) && !entry.getName().endsWith("/" + onlyName)) {
                    continue;
                }
                Path target = destination.resolve(entry.getName());
                declaredTotal += Math.max(entry.getSize(), 0);
                EntryWriter.checkSize(limits, entry, Math.max(entry.getSize(), 0), declaredTotal);
                (entry.isDirectory() ? folders : files).add(entry);
                (entry.isDirectory() ? folderTargets : fileTargets).add(target);
            }
            if (onlyName != null && files.isEmpty()) {
                throw new UnpackFailure("no entry \"" + onlyName + "\" in the archive");
            }
            for (int i = 0; i < folders.size(); i++) {
                makeFolder(folders.get(i), folderTargets.get(i));
            }
            int threads = declaredTotal >= PARALLEL_MIN_BYTES ? Math.min(MAX_THREADS, Runtime.getRuntime().availableProcessors()) : 1;
            writeFiles(zip, files, fileTargets, threads);
        } catch (IOException e) {
            throw new UnpackFailure("cannot read the archive: " + IoMessages.reason(e), e);
        }
    }

    private Charset checkDirectory(Path archive, Charset names) throws UnpackFailure {
        try (FileChannel channel = FileChannel.open(archive, StandardOpenOption.READ)) {
            return CentralDirectory.scan(channel, names, limits);
        } catch (IOException e) {
            throw new UnpackFailure(Files.isDirectory(archive) ? "it is a folder, not an archive" : IoMessages.reason(e), e);
        }
    }

    private static ZipFile openZip(Path archive, Charset charset) throws UnpackFailure {
        try {
            return new ZipFile(archive.toFile(), charset);
        } catch (IOException e) {
            throw new UnpackFailure("not a ZIP archive, or a damaged one (" + e.getMessage() + ")", e);
        }
    }

    private void makeFolder(ZipEntry entry, Path target) throws UnpackFailure {
        try {
            destination.makeFolder(target);
        } catch (UnpackFailure e) {
            throw new UnpackFailure("cannot unpack entry \"" + entry.getName() + "\": " + e.getMessage(), e);
        }
    }

    /** Writes the files on the calling thread and threads - 1 helpers; rethrows the first failure. */
    private void writeFiles(ZipFile zip, List<ZipEntry> files, List<Path> targets, int threads) throws UnpackFailure {
        AtomicInteger next = new AtomicInteger();
        AtomicLong totalWritten = new AtomicLong();
        AtomicReference<Throwable> failure = new AtomicReference<Throwable>();
        List<Thread> helpers = new ArrayList<Thread>();
        for (int i = 1; i < threads; i++) {
            Thread helper = new Thread(new EntryWriter(zip, destination, limits, files, targets, next, totalWritten, failure));
            helper.start();
            helpers.add(helper);
        }
        new EntryWriter(zip, destination, limits, files, targets, next, totalWritten, failure).run();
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
