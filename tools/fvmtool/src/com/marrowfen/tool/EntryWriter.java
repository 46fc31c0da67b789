package com.marrowfen.tool;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicReference;
import java.util.zip.CRC32;
import java.util.zip.ZipEntry;
import java.util.zip.ZipException;
import java.util.zip.ZipFile;

/**
 * One thread's share of unpacking: takes the next file entry until none is left or some thread
 * has failed, inflates it into its target and checks limits, size and checksum on the way
 * (java.util.zip.ZipFile checks neither). A failed entry's partial file is removed.
 */
final class EntryWriter implements Runnable {
    private static final int BUFFER_SIZE = 256 << 10;

    private final ZipFile zip;
    private final SafeDestination destination;
    private final ArchiveLimits limits;
    private final List<ZipEntry> entries;
    private final List<Path> targets;
    private final AtomicInteger next;
    private final AtomicLong totalWritten;
    private final AtomicReference<Throwable> failure;
    private final byte[] buffer = new byte[BUFFER_SIZE];
    private final ByteBuffer bufferView = ByteBuffer.wrap(buffer);
    private final CRC32 crc = new CRC32();

    EntryWriter(ZipFile zip, SafeDestination destination, ArchiveLimits limits, List<ZipEntry> entries, List<Path> targets,
            AtomicInteger next, AtomicLong totalWritten, AtomicReference<Throwable> failure) {
        this.zip = zip;
        this.destination = destination;
        this.limits = limits;
        this.entries = entries;
        this.targets = targets;
        this.next = next;
        this.totalWritten = totalWritten;
        this.failure = failure;
    }

    /** Refuses an entry that takes the total over the limit or expands suspiciously far. */
    static void checkSize(ArchiveLimits limits, ZipEntry entry, long size, long total) throws UnpackFailure {
        if (total > limits.maxTotalBytes) {
            throw new UnpackFailure("entry \"" + entry.getName() + "\" takes the unpacked size over the limit of " + limits.maxTotalBytes + " bytes");
        }
        if (!limits.ratioAllows(size, entry.getCompressedSize())) {
            throw new UnpackFailure("entry \"" + entry.getName() + "\" expands more than " + limits.maxRatio + " times (a zip bomb?)");
        }
    }

    @Override
    public void run() {
        try {
            for (int i; failure.get() == null && (i = next.getAndIncrement()) < entries.size();) {
                write(entries.get(i), targets.get(i));
            }
        } catch (Throwable e) {
            failure.compareAndSet(null, e);
        }
    }

    private void write(ZipEntry entry, Path target) throws UnpackFailure {
        FileChannel out;
        try {
            out = destination.createFile(target);
        } catch (UnpackFailure e) {
            throw new UnpackFailure("cannot unpack entry \"" + entry.getName() + "\": " + e.getMessage(), e);
        }
        boolean complete = false;
        try (out) {
            copy(entry, out);
            complete = true;
        } catch (ZipException e) {
            throw new UnpackFailure("entry \"" + entry.getName() + "\" is damaged (" + e.getMessage() + ")", e);
        } catch (IOException e) {
            throw new UnpackFailure("cannot unpack entry \"" + entry.getName() + "\": " + IoMessages.reason(e), e);
        } finally {
            if (!complete) {
                deleteQuietly(target);
            }
        }
    }

    private void copy(ZipEntry entry, FileChannel out) throws IOException, UnpackFailure {
        crc.reset();
        long written = 0;
        try (InputStream in = zip.getInputStream(entry)) {
            for (int n; (n = in.read(buffer)) > 0;) {
                written += n;
                checkSize(limits, entry, written, totalWritten.addAndGet(n));
                crc.update(buffer, 0, n);
                bufferView.clear().limit(n);
                while (bufferView.hasRemaining()) {
                    out.write(bufferView);
                }
            }
        } catch (EOFException e) {
            throw new ZipException("data cut short");
        }
        if ((entry.getSize() >= 0 && written != entry.getSize()) || (entry.getCrc() >= 0 && crc.getValue() != entry.getCrc())) {
            throw new ZipException("size or checksum does not match");
        }
    }

    private static void deleteQuietly(Path file) {
        try {
            Files.deleteIfExists(file);
        } catch (IOException ignored) {
            // The failure being reported matters more; the destination folder holds the leftover.
        }
    }
}
