package com.marrowfen.tool;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.zip.CRC32;
import java.util.zip.ZipEntry;
import java.util.zip.ZipException;
import java.util.zip.ZipFile;

/**
 * Unpacks a ZIP archive into a safe destination. Every entry is checked before the first byte is
 * written, so a refused name or link leaves nothing behind; the size limits are checked again on
 * the bytes actually inflated, since the sizes an archive declares can lie.
 */
final class ZipUnpacker {
    private static final int BUFFER_SIZE = 256 << 10;

    private final SafeDestination destination;
    private final ArchiveLimits limits;
    private final byte[] buffer = new byte[BUFFER_SIZE];
    private final ByteBuffer bufferView = ByteBuffer.wrap(buffer);
    private final CRC32 crc = new CRC32();
    private long totalWritten;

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
            List<ZipEntry> entries = new ArrayList<ZipEntry>();
            List<Path> targets = new ArrayList<Path>();
            long declaredTotal = 0;
            for (Enumeration<? extends ZipEntry> all = zip.entries(); all.hasMoreElements();) {
                ZipEntry entry = all.nextElement();
                if (onlyName != null && !entry.getName().equals(onlyName) && !entry.getName().endsWith("/" + onlyName)) {
                    continue;
                }
                targets.add(destination.resolve(entry.getName()));
                entries.add(entry);
                declaredTotal += Math.max(entry.getSize(), 0);
                checkSize(entry, Math.max(entry.getSize(), 0), declaredTotal);
            }
            if (onlyName != null && entries.isEmpty()) {
                throw new UnpackFailure("no entry \"" + onlyName + "\" in the archive");
            }
            for (int i = 0; i < entries.size(); i++) {
                ZipEntry entry = entries.get(i);
                if (entry.isDirectory()) {
                    makeFolder(entry, targets.get(i));
                } else {
                    writeEntry(zip, entry, targets.get(i));
                }
            }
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

    private void checkSize(ZipEntry entry, long size, long total) throws UnpackFailure {
        if (total > limits.maxTotalBytes) {
            throw new UnpackFailure("entry \"" + entry.getName() + "\" takes the unpacked size over the limit of " + limits.maxTotalBytes + " bytes");
        }
        if (!limits.ratioAllows(size, entry.getCompressedSize())) {
            throw new UnpackFailure("entry \"" + entry.getName() + "\" expands more than " + limits.maxRatio + " times (a zip bomb?)");
        }
    }

    private void makeFolder(ZipEntry entry, Path target) throws UnpackFailure {
        try {
            destination.makeFolder(target);
        } catch (UnpackFailure e) {
            throw new UnpackFailure("cannot unpack entry \"" + entry.getName() + "\": " + e.getMessage(), e);
        }
    }

    private void writeEntry(ZipFile zip, ZipEntry entry, Path target) throws UnpackFailure {
        FileChannel out;
        try {
            out = destination.createFile(target);
        } catch (UnpackFailure e) {
            throw new UnpackFailure("cannot unpack entry \"" + entry.getName() + "\": " + e.getMessage(), e);
        }
        boolean complete = false;
        try (out) {
            copy(zip, entry, out);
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

    private void copy(ZipFile zip, ZipEntry entry, FileChannel out) throws IOException, UnpackFailure {
        crc.reset();
        long written = 0;
        try (InputStream in = zip.getInputStream(entry)) {
            for (int n; (n = in.read(buffer)) > 0;) {
                written += n;
                totalWritten += n;
                checkSize(entry, written, totalWritten);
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
