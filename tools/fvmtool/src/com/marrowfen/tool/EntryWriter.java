package com.marrowfen.tool;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicReference;
import java.util.zip.CRC32;
import java.util.zip.ZipException;

/**
 * One thread's share of unpacking: takes the next file entry until none is left or some thread
 * has failed, inflates it into its target and checks limits, size and checksum on the way.
 * A failed entry's partial file is removed. An entry that is only indexed is inflated and checked
 * the same way but not written; its folder is made, for the APK builder finds files by folder, and
 * the SHA-256 of its packed bytes is kept, for the builder to take exactly the bytes checked here.
 */
final class EntryWriter implements Runnable {
    private static final int BUFFER_SIZE = 256 << 10;

    private final ZipArchive archive;
    private final SafeDestination destination;
    private final ArchiveLimits limits;
    private final List<ArchiveEntry> entries;
    private final List<Path> targets;
    private final AtomicInteger next;
    private final AtomicLong totalWritten;
    private final AtomicReference<Throwable> failure;
    /** Per entry, the digest of its packed bytes; null when the entries are written, not indexed. */
    private final byte[][] packedDigests;
    private final byte[] buffer = new byte[BUFFER_SIZE];
    private final ByteBuffer bufferView = ByteBuffer.wrap(buffer);
    private final CRC32 crc = new CRC32();

    EntryWriter(ZipArchive archive, SafeDestination destination, ArchiveLimits limits, List<ArchiveEntry> entries, List<Path> targets,
            AtomicInteger next, AtomicLong totalWritten, AtomicReference<Throwable> failure, byte[][] packedDigests) {
        this.archive = archive;
        this.destination = destination;
        this.limits = limits;
        this.entries = entries;
        this.targets = targets;
        this.next = next;
        this.totalWritten = totalWritten;
        this.failure = failure;
        this.packedDigests = packedDigests;
    }

    @Override
    public void run() {
        try {
            for (int i; failure.get() == null && (i = next.getAndIncrement()) < entries.size();) {
                write(i);
            }
        } catch (Throwable e) {
            failure.compareAndSet(null, e);
        }
    }

    private void write(int index) throws UnpackFailure {
        ArchiveEntry entry = entries.get(index);
        Path target = targets.get(index);
        FileChannel out;
        try {
            if (packedDigests != null) {
                destination.makeFolder(target.getParent());
                out = null;
            } else {
                out = destination.createFile(target);
            }
        } catch (UnpackFailure e) {
            throw new UnpackFailure(e, Message.ENTRY_NOT_UNPACKED, entry.name(), e.getMessage());
        }
        boolean complete = false;
        try (out) {
            MessageDigest packed = packedDigests == null ? null : MessageDigest.getInstance("SHA-256");
            copy(entry, out, packed);
            if (packed != null) {
                packedDigests[index] = packed.digest();
            }
            complete = true;
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException("every JDK has SHA-256", e);
        } catch (DataAfterStreamException e) {
            throw new UnpackFailure(e, Message.AFTER_DEFLATED_STREAM, entry.name());
        } catch (EOFException e) {
            throw new UnpackFailure(e, Message.ENTRY_CUT_SHORT, entry.name());
        } catch (ZipException e) {
            throw new UnpackFailure(e, Message.ENTRY_DAMAGED, entry.name(), e.getMessage());
        } catch (IOException e) {
            throw new UnpackFailure(e, Message.ENTRY_NOT_UNPACKED, entry.name(), IoMessages.reason(e));
        } finally {
            if (!complete && out != null) {
                deleteQuietly(target);
            }
        }
    }

    /** Inflates the entry into `out`, or nowhere when it is null; its packed bytes go into `packed` when that is not null. */
    private void copy(ArchiveEntry entry, FileChannel out, MessageDigest packed) throws IOException, UnpackFailure {
        crc.reset();
        long written = 0;
        try (InputStream in = archive.read(entry, packed)) {
            for (int n; (n = in.read(buffer)) > 0;) {
                written += n;
                limits.checkSize(entry.name(), written, entry.compressedSize(), totalWritten.addAndGet(n));
                crc.update(buffer, 0, n);
                if (out == null) {
                    continue;
                }
                bufferView.clear().limit(n);
                while (bufferView.hasRemaining()) {
                    out.write(bufferView);
                }
            }
        }
        if (written != entry.size() || crc.getValue() != entry.crc()) {
            throw new UnpackFailure(Message.ENTRY_CHECK_FAILED, entry.name());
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
