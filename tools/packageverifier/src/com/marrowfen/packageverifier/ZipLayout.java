package com.marrowfen.packageverifier;

import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.Collections;
import java.util.Comparator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The package's ZIP structure, read strictly: one end record at the very end, the central directory
 * right before it, the signing block right before that, and the entries from the first byte on, each
 * directly after the one before, so that no bytes lie between them that a reader could take for data
 * the signatures do not name. Only zero padding may follow the last entry.
 */
final class ZipLayout {
    private static final int END_RECORD = 0x06054b50;
    private static final int DIRECTORY_RECORD = 0x02014b50;
    private static final int LOCAL_HEADER = 0x04034b50;
    private static final int DATA_DESCRIPTOR = 0x08074b50;
    private static final int END_RECORD_SIZE = 22;
    private static final int DIRECTORY_RECORD_SIZE = 46;
    private static final int LOCAL_HEADER_SIZE = 30;
    private static final int ENCRYPTED = 1;
    private static final int HAS_DATA_DESCRIPTOR = 1 << 3;

    final long directoryOffset;
    final long endRecordOffset;
    /** The end record's bytes, its comment included. */
    final ByteBuffer endRecord;
    /** By name, in the central directory's order. */
    final Map<String, ZipEntry> entries;
    /** Where the last entry's record ends. */
    final long entriesEnd;

    private ZipLayout(long directoryOffset, long endRecordOffset, ByteBuffer endRecord, Map<String, ZipEntry> entries,
                      long entriesEnd) {
        this.directoryOffset = directoryOffset;
        this.endRecordOffset = endRecordOffset;
        this.endRecord = endRecord;
        this.entries = entries;
        this.entriesEnd = entriesEnd;
    }

    static ZipLayout read(PackageBytes bytes) throws Refused {
        long endOffset = findEndRecord(bytes);
        ByteBuffer end = bytes.read(endOffset, (int) (bytes.size - endOffset));
        Refused.unless(end.getShort(4) == 0 && end.getShort(6) == 0, "the package spans several disks");
        int count = Short.toUnsignedInt(end.getShort(10));
        Refused.unless(count == Short.toUnsignedInt(end.getShort(8)), "the end record counts its entries twice, differently");
        long directorySize = Integer.toUnsignedLong(end.getInt(12));
        long directoryOffset = Integer.toUnsignedLong(end.getInt(16));
        Refused.unless(directoryOffset + directorySize == endOffset,
                "the central directory does not end where the end record starts");
        Map<String, ZipEntry> entries = readDirectory(bytes.read(directoryOffset, (int) directorySize), count);
        return new ZipLayout(directoryOffset, endOffset, end, entries, placeEntries(bytes, entries.values()));
    }

    /** The last end record whose comment reaches exactly to the end of the package. */
    private static long findEndRecord(PackageBytes bytes) throws Refused {
        Refused.unless(bytes.size >= END_RECORD_SIZE, "the package is not a ZIP archive");
        int tail = (int) Math.min(bytes.size, END_RECORD_SIZE + 0xffff);
        ByteBuffer last = bytes.read(bytes.size - tail, tail);
        for (int at = tail - END_RECORD_SIZE; at >= 0; at--) {
            if (last.getInt(at) == END_RECORD && Short.toUnsignedInt(last.getShort(at + 20)) == tail - at - END_RECORD_SIZE) {
                return bytes.size - tail + at;
            }
        }
        throw new Refused("the package is not a ZIP archive: it has no end record");
    }

    private static Map<String, ZipEntry> readDirectory(ByteBuffer directory, int count) throws Refused {
        Map<String, ZipEntry> entries = new LinkedHashMap<>();
        for (int i = 0; i < count; i++) {
            Refused.unless(directory.remaining() >= DIRECTORY_RECORD_SIZE && directory.getInt() == DIRECTORY_RECORD,
                    "the central directory holds fewer records than the end record counts");
            int start = directory.position() - 4;
            int flags = Short.toUnsignedInt(directory.getShort(start + 8));
            int method = Short.toUnsignedInt(directory.getShort(start + 10));
            long crc = Integer.toUnsignedLong(directory.getInt(start + 16));
            long compressedSize = Integer.toUnsignedLong(directory.getInt(start + 20));
            long size = Integer.toUnsignedLong(directory.getInt(start + 24));
            int nameLength = Short.toUnsignedInt(directory.getShort(start + 28));
            int extraLength = Short.toUnsignedInt(directory.getShort(start + 30));
            int commentLength = Short.toUnsignedInt(directory.getShort(start + 32));
            long headerOffset = Integer.toUnsignedLong(directory.getInt(start + 42));
            int recordEnd = start + DIRECTORY_RECORD_SIZE + nameLength + extraLength + commentLength;
            Refused.unless(recordEnd <= directory.limit(), "a central directory record runs past the directory's end");
            String name = name(directory, start + DIRECTORY_RECORD_SIZE, nameLength);
            Refused.unless((flags & ENCRYPTED) == 0, name + " is encrypted");
            Refused.unless(method == ZipEntry.STORED || method == ZipEntry.DEFLATED,
                    name + " is compressed by method " + method + ", which Android cannot read");
            Refused.unless(method == ZipEntry.DEFLATED || compressedSize == size, name + " is stored, yet its sizes differ");
            Refused.unless(entries.put(name, new ZipEntry(name, method, crc, compressedSize, size, headerOffset)) == null,
                    "the package holds " + name + " twice");
            directory.position(recordEnd);
        }
        Refused.unless(!directory.hasRemaining(), "the central directory holds more than the end record counts");
        return entries;
    }

    private static String name(ByteBuffer buffer, int offset, int length) throws Refused {
        byte[] raw = new byte[length];
        buffer.duplicate().position(offset).get(raw);
        try {
            return StandardCharsets.UTF_8.newDecoder().onMalformedInput(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(raw)).toString();
        } catch (CharacterCodingException e) {
            throw new Refused("an entry's name is not UTF-8: " + Arrays.toString(raw));
        }
    }

    /** Reads each local header and lays the entries end to end; returns where the last one ends. */
    private static long placeEntries(PackageBytes bytes, Collection<ZipEntry> entries) throws Refused {
        List<ZipEntry> byOffset = new ArrayList<>(entries);
        Collections.sort(byOffset, Comparator.comparingLong(e -> e.headerOffset));
        long expected = 0;
        for (ZipEntry entry : byOffset) {
            Refused.unless(entry.headerOffset == expected, entry.headerOffset < expected
                    ? entry.name + " overlaps the entry before it"
                    : "bytes that no entry names lie before " + entry.name);
            readLocalHeader(bytes, entry);
            expected = entry.end;
        }
        return expected;
    }

    private static void readLocalHeader(PackageBytes bytes, ZipEntry entry) throws Refused {
        ByteBuffer header = bytes.read(entry.headerOffset, LOCAL_HEADER_SIZE);
        Refused.unless(header.getInt(0) == LOCAL_HEADER, entry.name + " has no local header where the directory says");
        int flags = Short.toUnsignedInt(header.getShort(6));
        int nameLength = Short.toUnsignedInt(header.getShort(26));
        int extraLength = Short.toUnsignedInt(header.getShort(28));
        ByteBuffer name = bytes.read(entry.headerOffset + LOCAL_HEADER_SIZE, nameLength);
        Refused.unless(name(name, 0, nameLength).equals(entry.name), entry.name + " has another name in its local header");
        Refused.unless(Short.toUnsignedInt(header.getShort(8)) == entry.method,
                entry.name + " has another compression method in its local header");
        entry.dataOffset = entry.headerOffset + LOCAL_HEADER_SIZE + nameLength + extraLength;
        long dataEnd = entry.dataOffset + entry.compressedSize;
        if ((flags & HAS_DATA_DESCRIPTOR) == 0) {
            Refused.unless(Integer.toUnsignedLong(header.getInt(14)) == entry.crc
                            && Integer.toUnsignedLong(header.getInt(18)) == entry.compressedSize
                            && Integer.toUnsignedLong(header.getInt(22)) == entry.size,
                    entry.name + " has other sizes or checksum in its local header");
            entry.end = dataEnd;
            return;
        }
        ByteBuffer descriptor = bytes.read(dataEnd, 12);
        int skip = descriptor.getInt(0) == DATA_DESCRIPTOR ? 4 : 0;
        descriptor = bytes.read(dataEnd + skip, 12);
        Refused.unless(Integer.toUnsignedLong(descriptor.getInt(0)) == entry.crc
                        && Integer.toUnsignedLong(descriptor.getInt(4)) == entry.compressedSize
                        && Integer.toUnsignedLong(descriptor.getInt(8)) == entry.size,
                entry.name + " has other sizes or checksum in its data descriptor");
        entry.end = dataEnd + skip + 12;
    }

    /** Refused unless only zeros lie between the last entry and `start`. */
    void requirePaddingOnlyBefore(PackageBytes bytes, long start) throws Refused {
        Refused.unless(start >= entriesEnd && start - entriesEnd <= Integer.MAX_VALUE,
                "bytes that no entry names lie after the last entry");
        ByteBuffer padding = bytes.read(entriesEnd, (int) (start - entriesEnd));
        while (padding.hasRemaining()) {
            Refused.unless(padding.get() == 0, "bytes that no entry names lie after the last entry");
        }
    }
}
