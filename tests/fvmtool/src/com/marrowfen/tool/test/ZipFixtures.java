package com.marrowfen.tool.test;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.Charset;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

/**
 * Archives made at test time, including the kinds no well-behaved tool writes: symbolic-link
 * entries, names without the UTF-8 flag, sizes that lie. java.util.zip writes the archive; the
 * odd fields are then patched in its headers.
 */
final class ZipFixtures {
    private static final int CENTRAL_SIGNATURE = 0x02014b50;
    private static final int END_SIGNATURE = 0x06054b50;

    private ZipFixtures() {
    }

    /** Entries in insertion order; a name ending in "/" is a folder and gets no content. */
    static Map<String, byte[]> entries(Object... namesAndContents) {
        Map<String, byte[]> entries = new LinkedHashMap<>();
        for (int i = 0; i < namesAndContents.length; i += 2) {
            Object content = namesAndContents[i + 1];
            entries.put((String) namesAndContents[i], content instanceof String ? ((String) content).getBytes(Charset.forName("UTF-8")) : (byte[]) content);
        }
        return entries;
    }

    /**
     * The entries of a minimal EPUB: mimetype, a container naming the package document at
     * packagePath, and that document with one chapter per name, in the reading order; each
     * chapter lies beside the package document.
     */
    static Map<String, byte[]> epub(String packagePath, String... chapters) {
        String folder = packagePath.substring(0, packagePath.lastIndexOf('/') + 1);
        StringBuilder manifest = new StringBuilder();
        StringBuilder spine = new StringBuilder();
        Map<String, byte[]> entries = entries("mimetype", "application/epub+zip", "META-INF/container.xml",
                "<?xml version=\"1.0\"?>\n<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
                + "<rootfiles><rootfile full-path=\"" + packagePath + "\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>\n");
        for (int i = 0; i < chapters.length; i++) {
            manifest.append("<item id=\"c").append(i).append("\" href=\"").append(chapters[i]).append("\" media-type=\"application/xhtml+xml\"/>");
            spine.append("<itemref idref=\"c").append(i).append("\"/>");
        }
        entries.putAll(entries(packagePath, "<?xml version=\"1.0\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\">"
                + "<manifest>" + manifest + "</manifest><spine>" + spine + "</spine></package>\n"));
        for (String chapter : chapters) {
            entries.putAll(entries(folder + chapter, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>" + chapter + "</p></body></html>"));
        }
        return entries;
    }

    /** A ZIP whose names are written in the given charset; only UTF-8 sets the UTF-8 flag. */
    static ByteBuffer zip(Charset names, Map<String, byte[]> entries) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (ZipOutputStream zip = new ZipOutputStream(bytes, names)) {
            for (Map.Entry<String, byte[]> entry : entries.entrySet()) {
                zip.putNextEntry(new ZipEntry(entry.getKey()));
                if (!entry.getKey().endsWith("/")) {
                    zip.write(entry.getValue());
                }
                zip.closeEntry();
            }
        }
        return ByteBuffer.wrap(bytes.toByteArray()).order(ByteOrder.LITTLE_ENDIAN);
    }

    /** Marks entry index as a symbolic link made on Unix: host 3, mode 0120777. */
    static void makeSymlink(ByteBuffer zip, int index) {
        int central = centralEntry(zip, index);
        zip.put(central + 5, (byte) 3);
        zip.putInt(central + 38, 0120777 << 16);
    }

    /** Removes the UTF-8 flag from every entry, as tools that write UTF-8 names without saying so do. */
    static void clearUtf8Flags(ByteBuffer zip) {
        for (int index = 0; index < entryCount(zip); index++) {
            int central = centralEntry(zip, index);
            zip.putShort(central + 8, (short) (zip.getShort(central + 8) & ~0x800));
            int local = zip.getInt(central + 42);
            zip.putShort(local + 6, (short) (zip.getShort(local + 6) & ~0x800));
        }
    }

    /**
     * Makes the entry claim a size that its data does not have, in its central record and, alike, in
     * its local header or the data descriptor after its data: a consistent lie.
     */
    static void declareSize(ByteBuffer zip, int index, int size) {
        int central = centralEntry(zip, index);
        zip.putInt(central + 24, size);
        int local = zip.getInt(central + 42);
        if ((zip.getShort(local + 6) & 0x8) == 0) {
            zip.putInt(local + 22, size);
        } else {
            declareDescribedSize(zip, index, size);
        }
    }

    /** Makes the data descriptor after a deflated entry's data claim another size; nothing else changes. */
    static void declareDescribedSize(ByteBuffer zip, int index, int size) {
        int central = centralEntry(zip, index);
        int local = zip.getInt(central + 42);
        int dataEnd = local + 30 + (zip.getShort(local + 26) & 0xFFFF) + (zip.getShort(local + 28) & 0xFFFF) + zip.getInt(central + 20);
        int descriptor = zip.getInt(dataEnd) == 0x08074b50 ? dataEnd + 4 : dataEnd;
        zip.putInt(descriptor + 8, size);
    }

    /** Gives an entry's local header another value at `offset` (a 16- or 32-bit field) than its central record holds. */
    static void changeLocalHeader(ByteBuffer zip, int index, int offset, int value, boolean wide) {
        int local = zip.getInt(centralEntry(zip, index) + 42);
        if (wide) {
            zip.putInt(local + offset, value);
        } else {
            zip.putShort(local + offset, (short) value);
        }
    }

    /** Adds bytes after an entry's deflated stream, counted in its packed size (central record and descriptor). */
    static ByteBuffer appendToPackedData(ByteBuffer zip, int index, byte[] extra) {
        int central = centralEntry(zip, index);
        int local = zip.getInt(central + 42);
        int dataEnd = local + 30 + (zip.getShort(local + 26) & 0xFFFF) + (zip.getShort(local + 28) & 0xFFFF) + zip.getInt(central + 20);
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        bytes.write(zip.array(), 0, dataEnd);
        bytes.write(extra, 0, extra.length);
        bytes.write(zip.array(), dataEnd, zip.limit() - dataEnd);
        ByteBuffer longer = ByteBuffer.wrap(bytes.toByteArray()).order(ByteOrder.LITTLE_ENDIAN);
        int end = endRecord(longer);
        longer.putInt(end + 16, longer.getInt(end + 16) + extra.length);
        int newCentral = centralEntry(longer, index);
        int packedSize = longer.getInt(newCentral + 20) + extra.length;
        longer.putInt(newCentral + 20, packedSize);
        if ((longer.getShort(local + 6) & 0x8) != 0) {
            int newEnd = dataEnd + extra.length;
            longer.putInt((longer.getInt(newEnd) == 0x08074b50 ? newEnd + 4 : newEnd) + 4, packedSize);
        } else {
            longer.putInt(local + 18, packedSize);
        }
        // Everything after the insertion moved: later local headers and the central directory.
        for (int i = 0; i < entryCount(longer); i++) {
            int record = centralEntry(longer, i);
            if (longer.getInt(record + 42) > local) {
                longer.putInt(record + 42, longer.getInt(record + 42) + extra.length);
            }
        }
        return longer;
    }

    /** Flips a byte in the middle of an entry's packed data. */
    static void corruptData(ByteBuffer zip, int index) {
        int central = centralEntry(zip, index);
        int local = zip.getInt(central + 42);
        int data = local + 30 + (zip.getShort(local + 26) & 0xFFFF) + (zip.getShort(local + 28) & 0xFFFF);
        int middle = data + zip.getInt(central + 20) / 2;
        zip.put(middle, (byte) (zip.get(middle) ^ 0x5A));
    }

    /** Makes the end record claim another number of entries than the central directory holds. */
    static void declareEntryCount(ByteBuffer zip, int count) {
        zip.putShort(endRecord(zip) + 8, (short) count);
        zip.putShort(endRecord(zip) + 10, (short) count);
    }

    /** Makes the central directory claim that an entry's packed data is longer than it is. */
    static void declarePackedSize(ByteBuffer zip, int index, int size) {
        zip.putInt(centralEntry(zip, index) + 20, size);
    }

    /** Gives an entry's local header another name of the same length than its central record. */
    static void renameLocalHeader(ByteBuffer zip, int index, String name) {
        byte[] bytes = name.getBytes(Charset.forName("UTF-8"));
        int local = zip.getInt(centralEntry(zip, index) + 42);
        if ((zip.getShort(local + 26) & 0xFFFF) != bytes.length) {
            throw new IllegalArgumentException("the new name must be as long as the old one");
        }
        zip.put(local + 30, bytes);
    }

    /** Renames an entry, in its central record and its local header, to a name of the same length. */
    static void renameEntry(ByteBuffer zip, int index, String name) {
        renameLocalHeader(zip, index, name);
        zip.put(centralEntry(zip, index) + 46, name.getBytes(Charset.forName("UTF-8")));
    }

    /** The archive with entry index's central record repeated, so that all copies unpack the same data. */
    static ByteBuffer repeatCentralRecord(ByteBuffer zip, int index, int times) {
        int end = endRecord(zip);
        int record = centralEntry(zip, index);
        int recordSize = 46 + (zip.getShort(record + 28) & 0xFFFF) + (zip.getShort(record + 30) & 0xFFFF) + (zip.getShort(record + 32) & 0xFFFF);
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        bytes.write(zip.array(), 0, end);
        for (int i = 0; i < times; i++) {
            bytes.write(zip.array(), record, recordSize);
        }
        bytes.write(zip.array(), end, zip.limit() - end);
        ByteBuffer repeated = ByteBuffer.wrap(bytes.toByteArray()).order(ByteOrder.LITTLE_ENDIAN);
        int newEnd = endRecord(repeated);
        int count = entryCount(zip) + times;
        repeated.putShort(newEnd + 8, (short) count);
        repeated.putShort(newEnd + 10, (short) count);
        repeated.putInt(newEnd + 12, repeated.getInt(newEnd + 12) + times * recordSize);
        return repeated;
    }

    private static int endRecord(ByteBuffer zip) {
        for (int pos = zip.limit() - 22; pos >= 0; pos--) {
            if (zip.getInt(pos) == END_SIGNATURE) {
                return pos;
            }
        }
        throw new IllegalArgumentException("no end record");
    }

    private static int entryCount(ByteBuffer zip) {
        return zip.getShort(endRecord(zip) + 10) & 0xFFFF;
    }

    private static int centralEntry(ByteBuffer zip, int index) {
        int pos = zip.getInt(endRecord(zip) + 16);
        for (int i = 0; i < index; i++) {
            pos += 46 + (zip.getShort(pos + 28) & 0xFFFF) + (zip.getShort(pos + 30) & 0xFFFF) + (zip.getShort(pos + 32) & 0xFFFF);
        }
        if (zip.getInt(pos) != CENTRAL_SIGNATURE) {
            throw new IllegalArgumentException("no central entry " + index);
        }
        return pos;
    }
}
