package com.marrowfen.apkbuilder;

import java.io.BufferedInputStream;
import java.io.DataInputStream;
import java.io.EOFException;
import java.io.FilterInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.Collections;
import java.util.HashMap;
import java.util.Map;
import java.util.zip.ZipEntry;

import org.apache.commons.compress.compressors.deflate.DeflateCompressorInputStream;
import org.apache.commons.compress.compressors.deflate.DeflateParameters;

/**
 * The book files that the unpack tool checked but did not write (the index that
 * FOLVANE_BOOK_SOURCES names): for each, the path it would have had and where its data lies in its
 * book. The package takes them from the books under the names those paths give below the folder
 * added. A record is used only while its book has the size and modification time it had when it
 * was unpacked, and its packed bytes only when they have the digest the unpack tool took of them;
 * a changed book, or an index that cannot be read whole, fails the build rather than make a
 * package with other bytes than the ones checked.
 */
final class BookSources {
    static final String VARIABLE = "FOLVANE_BOOK_SOURCES";
    /** The start of the failure's words that the build looks for, followed by the book's path. */
    static final String BOOK_CHANGED = "book changed since it was read: ";
    static final String INDEX_UNREADABLE = "book index unreadable: ";
    private static final int PACKED_DIGEST_BYTES = 32;

    /** Where one file's data lies in its book, and how it is stored there. */
    static final class Stream {
        final Path book;
        final int method;
        final long crc;
        final long compressedSize;
        final long size;
        final long dataOffset;
        private final long bookSize;
        private final long bookModified;
        private final byte[] packedDigest;

        private Stream(Path book, long bookSize, long bookModified, int method, long crc, long compressedSize, long size,
                long dataOffset, byte[] packedDigest) {
            this.book = book;
            this.bookSize = bookSize;
            this.bookModified = bookModified;
            this.method = method;
            this.crc = crc;
            this.compressedSize = compressedSize;
            this.size = size;
            this.dataOffset = dataOffset;
            this.packedDigest = packedDigest;
        }

        /** Whether the record can describe an entry of its book at all. */
        private boolean fits() {
            boolean methodFits = method == ZipEntry.DEFLATED || (method == ZipEntry.STORED && size == compressedSize);
            return methodFits && dataOffset >= 0 && compressedSize >= 0 && size >= 0 && dataOffset <= bookSize - compressedSize;
        }
    }

    /** Folder (a real path) to file name to stream. */
    private final Map<Path, Map<String, Stream>> folders;

    private BookSources(Map<Path, Map<String, Stream>> folders) {
        this.folders = folders;
    }

    static BookSources none() {
        return new BookSources(Collections.<Path, Map<String, Stream>>emptyMap());
    }

    /** The index the environment names; none when it names none. */
    static BookSources fromEnvironment() throws IOException {
        String index = System.getenv(VARIABLE);
        return index == null || index.isEmpty() ? none() : read(Paths.get(index));
    }

    static BookSources read(Path index) throws IOException {
        Map<Path, Map<String, Stream>> folders = new HashMap<Path, Map<String, Stream>>();
        try (DataInputStream in = new DataInputStream(new BufferedInputStream(Files.newInputStream(index)))) {
            for (;;) {
                Path file;
                try {
                    file = Paths.get(readPath(in));
                } catch (EOFException end) {
                    break;
                }
                Stream stream = new Stream(Paths.get(readPath(in)), in.readLong(), in.readLong(), in.readInt(), in.readLong(),
                        in.readLong(), in.readLong(), in.readLong(), readDigest(in));
                if (file.getParent() == null || !stream.fits()) {
                    throw new IOException("a record does not fit its book");
                }
                Map<String, Stream> folder = folders.get(file.getParent());
                if (folder == null) {
                    folder = new HashMap<String, Stream>();
                    folders.put(file.getParent(), folder);
                }
                folder.put(file.getFileName().toString(), stream);
            }
        } catch (IOException | RuntimeException e) {
            throw new IOException(INDEX_UNREADABLE + index + " (" + e.getMessage() + ")", e);
        }
        return new BookSources(folders);
    }

    private static byte[] readDigest(DataInputStream in) throws IOException {
        byte[] digest = new byte[PACKED_DIGEST_BYTES];
        in.readFully(digest);
        return digest;
    }

    private static String readPath(DataInputStream in) throws IOException {
        byte[] bytes = new byte[in.readInt()];
        in.readFully(bytes);
        return new String(bytes, StandardCharsets.UTF_8);
    }

    /** The indexed files of a folder, by name. */
    Map<String, Stream> filesIn(Path folder) throws IOException {
        if (folders.isEmpty()) {
            return Collections.emptyMap();
        }
        Map<String, Stream> files = folders.get(folder.toRealPath());
        return files == null ? Collections.<String, Stream>emptyMap() : files;
    }

    /** The file's data as its book holds it, checked against the unpack tool's digest at its end. */
    static PackedBytes open(Stream stream) throws IOException {
        checkUnchanged(stream);
        FileChannel book = FileChannel.open(stream.book, StandardOpenOption.READ);
        return new PackedBytes(new RegionInputStream(book, stream.dataOffset, stream.compressedSize), stream.book,
                stream.packedDigest);
    }

    /** The file's content, inflated when its book holds it deflated; its packed bytes are checked at its end. */
    static InputStream content(Stream stream) throws IOException {
        PackedBytes data = open(stream);
        if (stream.method == ZipEntry.STORED) {
            return data;
        }
        DeflateParameters raw = new DeflateParameters();
        raw.setWithZlibHeader(false);
        return new FilterInputStream(new DeflateCompressorInputStream(data, raw)) {
            @Override
            public int read() throws IOException {
                byte[] one = new byte[1];
                return read(one, 0, 1) < 0 ? -1 : one[0] & 0xff;
            }

            @Override
            public int read(byte[] buffer, int offset, int length) throws IOException {
                int count = super.read(buffer, offset, length);
                if (count < 0) {
                    // The inflater stops at the stream's end; the digest needs every packed byte.
                    data.readToEnd();
                }
                return count;
            }
        };
    }

    private static void checkUnchanged(Stream stream) throws IOException {
        BasicFileAttributes book;
        try {
            book = Files.readAttributes(stream.book, BasicFileAttributes.class);
        } catch (IOException e) {
            throw new IOException(BOOK_CHANGED + stream.book, e);
        }
        if (book.size() != stream.bookSize || book.lastModifiedTime().toMillis() != stream.bookModified) {
            throw new IOException(BOOK_CHANGED + stream.book);
        }
    }
}
