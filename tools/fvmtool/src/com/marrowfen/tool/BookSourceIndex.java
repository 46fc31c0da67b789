package com.marrowfen.tool;

import java.io.BufferedOutputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.List;
import java.util.zip.ZipEntry;

/**
 * Tells the APK builder where each unpacked book file's deflated stream lies in its book, so that
 * it copies that stream into the package instead of compressing the file once more. The file
 * named by FOLVANE_BOOK_SOURCES gets one record per deflated file, appended after the book
 * unpacked whole: staged path, book path, the book's size and modification time as they were
 * when it was opened, then the entry's CRC, compressed size, size and data offset. The builder
 * trusts a record only while the book and the staged file still match it.
 */
final class BookSourceIndex {
    static final String VARIABLE = "FOLVANE_BOOK_SOURCES";

    private final Path book;
    private final long bookSize;
    private final long bookModified;

    private BookSourceIndex(Path book, BasicFileAttributes attributes) {
        this.book = book;
        this.bookSize = attributes.size();
        this.bookModified = attributes.lastModifiedTime().toMillis();
    }

    /** The book as it is before it is opened; null when no index is asked for or it cannot be read. */
    static BookSourceIndex before(Path book) {
        if (System.getenv(VARIABLE) == null) {
            return null;
        }
        try {
            return new BookSourceIndex(book.toAbsolutePath(), Files.readAttributes(book, BasicFileAttributes.class));
        } catch (IOException e) {
            return null;
        }
    }

    /** Appends the deflated files' records; an index that cannot be written only costs speed. */
    void record(List<ArchiveEntry> files, List<Path> targets) {
        String index = System.getenv(VARIABLE);
        if (index == null) {
            return;
        }
        try (DataOutputStream out = new DataOutputStream(new BufferedOutputStream(Files.newOutputStream(Path.of(index),
                StandardOpenOption.CREATE, StandardOpenOption.APPEND, StandardOpenOption.WRITE)))) {
            for (int i = 0; i < files.size(); i++) {
                ArchiveEntry entry = files.get(i);
                if (entry.method() != ZipEntry.DEFLATED) {
                    continue;
                }
                out.writeUTF(targets.get(i).toRealPath().toString());
                out.writeUTF(book.toString());
                out.writeLong(bookSize);
                out.writeLong(bookModified);
                out.writeLong(entry.crc());
                out.writeLong(entry.compressedSize());
                out.writeLong(entry.size());
                out.writeLong(entry.dataOffset());
            }
        } catch (IOException | RuntimeException e) {
            // The builder then compresses these files itself.
        }
    }
}
