package com.marrowfen.tool;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.EOFException;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.List;

/**
 * Where each file of a book lies in it, for the APK builder to take it from there: a book's files
 * are then checked here but never written, so the book's bytes are not on disk twice. The build
 * names the index in FOLVANE_BOOK_SOURCES only when its builder reads it. One record per file,
 * appended once the whole book passed its checks: the path the file would have been written to,
 * the book's path, the book's size and modification time as they were when it was opened, then
 * the entry's method, CRC, compressed size, size and data offset, and the SHA-256 of its packed
 * bytes as they were read and checked here. Paths are a big-endian int length and UTF-8. The
 * builder uses a record only while the book still has that size and time, and fails when the
 * packed bytes it copies have another digest: a book swapped for one of the same size and time.
 */
final class BookSourceIndex {
    static final String VARIABLE = "FOLVANE_BOOK_SOURCES";
    static final int PACKED_DIGEST_BYTES = 32;

    private final Path index;
    private final Path book;
    private final long bookSize;
    private final long bookModified;

    private BookSourceIndex(Path index, Path book, BasicFileAttributes attributes) {
        this.index = index;
        this.book = book;
        this.bookSize = attributes.size();
        this.bookModified = attributes.lastModifiedTime().toMillis();
    }

    /** Whether the build asks for an index instead of the books' files. */
    static boolean isAsked() {
        return System.getenv(VARIABLE) != null;
    }

    /** The book as it is before it is opened; null when no index is asked for. */
    static BookSourceIndex before(Path book) throws UnpackFailure {
        if (!isAsked()) {
            return null;
        }
        try {
            return new BookSourceIndex(Path.of(System.getenv(VARIABLE)), book.toAbsolutePath(),
                    Files.readAttributes(book, BasicFileAttributes.class));
        } catch (IOException e) {
            throw new UnpackFailure(e, Message.CANNOT_READ_FILE, IoMessages.reason(e));
        }
    }

    /** The bytes the books indexed so far in this build unpack to, which count against its allowance. */
    static long recordedBytes() throws UnpackFailure {
        if (!isAsked()) {
            return 0;
        }
        Path index = Path.of(System.getenv(VARIABLE));
        long total = 0;
        try (DataInputStream in = new DataInputStream(new BufferedInputStream(Files.newInputStream(index)))) {
            for (int pathLength; (pathLength = readLengthOrEnd(in)) >= 0;) {
                in.skipNBytes(pathLength);
                in.skipNBytes(in.readInt());
                in.skipNBytes(8 + 8 + 4 + 8 + 8);  // book size and time, method, CRC, compressed size
                total += in.readLong();
                in.skipNBytes(8 + PACKED_DIGEST_BYTES);  // data offset, packed bytes' digest
            }
        } catch (NoSuchFileException e) {
            return 0;
        } catch (IOException e) {
            throw new UnpackFailure(e, Message.CANNOT_READ_FILE, index + ": " + IoMessages.reason(e));
        }
        return total;
    }

    private static int readLengthOrEnd(DataInputStream in) throws IOException {
        try {
            return in.readInt();
        } catch (EOFException end) {
            return -1;
        }
    }

    /** Appends the files' records: without them the package would lack the book's files. */
    void record(List<ArchiveEntry> files, List<Path> targets, byte[][] packedDigests) throws UnpackFailure {
        try (DataOutputStream out = new DataOutputStream(new BufferedOutputStream(Files.newOutputStream(index,
                StandardOpenOption.CREATE, StandardOpenOption.APPEND, StandardOpenOption.WRITE)))) {
            for (int i = 0; i < files.size(); i++) {
                ArchiveEntry entry = files.get(i);
                writePath(out, targets.get(i));
                writePath(out, book);
                out.writeLong(bookSize);
                out.writeLong(bookModified);
                out.writeInt(entry.method());
                out.writeLong(entry.crc());
                out.writeLong(entry.compressedSize());
                out.writeLong(entry.size());
                out.writeLong(entry.dataOffset());
                out.write(packedDigests[i]);
            }
        } catch (IOException e) {
            throw new UnpackFailure(e, Message.CANNOT_WRITE, index, IoMessages.reason(e));
        }
    }

    private static void writePath(DataOutputStream out, Path path) throws IOException {
        byte[] bytes = path.toString().getBytes(StandardCharsets.UTF_8);
        out.writeInt(bytes.length);
        out.write(bytes);
    }
}
