package com.marrowfen.apkbuilder;

import java.io.BufferedInputStream;
import java.io.DataInputStream;
import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.HashMap;
import java.util.Map;
import java.util.zip.CRC32;

/**
 * Where the unpack tool found each book file: the deflated stream in the book that the file was
 * inflated from (the index that FOLVANE_BOOK_SOURCES names, written by the unpack tool). A file
 * whose stream is known is copied into the package as that stream instead of being compressed
 * again. A record is used only while it still holds: the book has the size and modification time
 * it had when it was unpacked, and the staged file the size and CRC of the entry, so an edited
 * file or book is always compressed anew.
 */
final class BookSources {
    static final String VARIABLE = "FOLVANE_BOOK_SOURCES";

    /** One deflated stream of a book. */
    static final class Stream {
        final Path book;
        final long crc;
        final long compressedSize;
        final long size;
        final long dataOffset;
        private final long bookSize;
        private final long bookModified;

        Stream(Path book, long bookSize, long bookModified, long crc, long compressedSize, long size, long dataOffset) {
            this.book = book;
            this.bookSize = bookSize;
            this.bookModified = bookModified;
            this.crc = crc;
            this.compressedSize = compressedSize;
            this.size = size;
            this.dataOffset = dataOffset;
        }
    }

    private final Map<Path, Stream> streams;

    private BookSources(Map<Path, Stream> streams) {
        this.streams = streams;
    }

    static BookSources none() {
        return new BookSources(new HashMap<Path, Stream>());
    }

    /** The index the environment names; none when there is none or it cannot be read whole. */
    static BookSources fromEnvironment() {
        String index = System.getenv(VARIABLE);
        return index == null || index.isEmpty() ? none() : read(Paths.get(index));
    }

    static BookSources read(Path index) {
        Map<Path, Stream> streams = new HashMap<Path, Stream>();
        try (DataInputStream in = new DataInputStream(new BufferedInputStream(Files.newInputStream(index)))) {
            for (;;) {
                String staged;
                try {
                    staged = in.readUTF();
                } catch (EOFException end) {
                    break;
                }
                Path book = Paths.get(in.readUTF());
                streams.put(Paths.get(staged), new Stream(book, in.readLong(), in.readLong(), in.readLong(), in.readLong(),
                        in.readLong(), in.readLong()));
            }
        } catch (IOException | RuntimeException e) {
            return none();
        }
        return new BookSources(streams);
    }

    /** The stream the file was inflated from, when both still match what was recorded; else null. */
    Stream of(Path file) {
        if (streams.isEmpty()) {
            return null;
        }
        try {
            Stream stream = streams.get(file.toRealPath());
            if (stream == null || Files.size(file) != stream.size) {
                return null;
            }
            BasicFileAttributes book = Files.readAttributes(stream.book, BasicFileAttributes.class);
            if (book.size() != stream.bookSize || book.lastModifiedTime().toMillis() != stream.bookModified) {
                return null;
            }
            return crcOf(file) == stream.crc ? stream : null;
        } catch (IOException e) {
            return null;
        }
    }

    private static long crcOf(Path file) throws IOException {
        CRC32 crc = new CRC32();
        ByteBuffer buffer = ByteBuffer.allocateDirect(1 << 20);
        try (FileChannel in = FileChannel.open(file, StandardOpenOption.READ)) {
            while (in.read(buffer) >= 0) {
                buffer.flip();
                crc.update(buffer);
                buffer.clear();
            }
        }
        return crc.getValue();
    }

    /** The stream's bytes as the book holds them. */
    static InputStream open(Stream stream) throws IOException {
        FileChannel book = FileChannel.open(stream.book, StandardOpenOption.READ);
        return new RegionInputStream(book, stream.dataOffset, stream.compressedSize);
    }
}
