package com.marrowfen.tool;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.channels.FileChannel;
import java.util.ArrayList;
import java.util.List;

/**
 * The central directory of a ZIP archive, walked by its size and offset. The entry count in the
 * end record is only a claim: every record present is counted against the limit, and an archive
 * whose claim differs from what its directory holds is refused, since readers that trust one or
 * the other would see different archives.
 */
final class CentralDirectory {
    private static final int END_SIGNATURE = 0x06054b50;
    private static final int ENTRY_SIGNATURE = 0x02014b50;
    private static final int END_SIZE = 22;
    private static final int ENTRY_SIZE = 46;
    private static final int MAX_DIRECTORY_BYTES = 64 << 20;
    private static final int FLAG_UTF8_NAME = 0x800;
    private static final int HOST_UNIX = 3;

    /** One record as stored; offsets are from the start of the file. */
    static final class Record {
        final byte[] name;
        final int flags;
        final int method;
        final long crc;
        final long compressedSize;
        final long size;
        final long localHeaderOffset;
        /** The Unix file mode, or 0 when the entry was not made on Unix. */
        final int unixMode;

        private Record(ByteBuffer directory, int pos, long archiveStart) {
            name = new byte[directory.getShort(pos + 28) & 0xFFFF];
            directory.get(pos + ENTRY_SIZE, name);
            flags = directory.getShort(pos + 8) & 0xFFFF;
            method = directory.getShort(pos + 10) & 0xFFFF;
            crc = directory.getInt(pos + 16) & 0xFFFFFFFFL;
            compressedSize = directory.getInt(pos + 20) & 0xFFFFFFFFL;
            size = directory.getInt(pos + 24) & 0xFFFFFFFFL;
            unixMode = (directory.get(pos + 5) & 0xFF) == HOST_UNIX ? directory.getInt(pos + 38) >>> 16 : 0;
            localHeaderOffset = archiveStart + (directory.getInt(pos + 42) & 0xFFFFFFFFL);
        }

        boolean hasUtf8Name() {
            return (flags & FLAG_UTF8_NAME) != 0;
        }
    }

    final List<Record> records;
    /** Where the directory starts in the file; every entry's data must end before it. */
    final long start;

    private CentralDirectory(List<Record> records, long start) {
        this.records = records;
        this.start = start;
    }

    static CentralDirectory read(FileChannel archive, int maxEntries) throws IOException, UnpackFailure {
        long size = archive.size();
        int tailSize = (int) Math.min(size, END_SIZE + 0xFFFF);
        ByteBuffer tail = ChannelReads.readFully(archive, size - tailSize, tailSize).order(ByteOrder.LITTLE_ENDIAN);
        int end = findEnd(tail);
        if (end < 0) {
            throw new UnpackFailure(Message.NOT_ZIP);
        }
        int declaredCount = tail.getShort(end + 10) & 0xFFFF;
        long directorySize = tail.getInt(end + 12) & 0xFFFFFFFFL;
        long directoryOffset = tail.getInt(end + 16) & 0xFFFFFFFFL;
        if (declaredCount == 0xFFFF || directorySize == 0xFFFFFFFFL || directoryOffset == 0xFFFFFFFFL) {
            throw new UnpackFailure(Message.ZIP64);
        }
        // Data put before the archive (a self-extractor's stub) shifts every offset by the same amount.
        long directoryStart = size - tailSize + end - directorySize;
        long archiveStart = directoryStart - directoryOffset;
        if (directoryStart < 0 || archiveStart < 0 || directorySize > MAX_DIRECTORY_BYTES) {
            throw new UnpackFailure(Message.DIRECTORY_OUT_OF_BOUNDS);
        }
        ByteBuffer directory = ChannelReads.readFully(archive, directoryStart, (int) directorySize).order(ByteOrder.LITTLE_ENDIAN);
        List<Record> records = new ArrayList<Record>();
        int count = 0;
        for (int pos = 0; pos < directory.limit(); count++) {
            if (pos + ENTRY_SIZE > directory.limit() || directory.getInt(pos) != ENTRY_SIGNATURE) {
                throw new UnpackFailure(Message.BAD_DIRECTORY_ENTRY, count + 1);
            }
            int next = pos + ENTRY_SIZE + (directory.getShort(pos + 28) & 0xFFFF) + (directory.getShort(pos + 30) & 0xFFFF)
                    + (directory.getShort(pos + 32) & 0xFFFF);
            if (next > directory.limit()) {
                throw new UnpackFailure(Message.BAD_DIRECTORY_ENTRY, count + 1);
            }
            // Past the limit the records are only counted, for the message.
            if (count < maxEntries) {
                records.add(new Record(directory, pos, archiveStart));
            }
            pos = next;
        }
        if (count > maxEntries) {
            throw new UnpackFailure(Message.TOO_MANY_ENTRIES, count, maxEntries);
        }
        if (count != declaredCount || (tail.getShort(end + 8) & 0xFFFF) != declaredCount) {
            throw new UnpackFailure(Message.COUNT_MISMATCH, declaredCount, count);
        }
        return new CentralDirectory(records, directoryStart);
    }

    private static int findEnd(ByteBuffer tail) {
        for (int pos = tail.limit() - END_SIZE; pos >= 0; pos--) {
            if (tail.getInt(pos) == END_SIGNATURE && pos + END_SIZE + (tail.getShort(pos + 20) & 0xFFFF) <= tail.limit()) {
                return pos;
            }
        }
        return -1;
    }
}
