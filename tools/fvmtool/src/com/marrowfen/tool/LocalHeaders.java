package com.marrowfen.tool;

import java.io.EOFException;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.channels.FileChannel;
import java.nio.charset.Charset;
import java.util.Arrays;
import java.util.Comparator;

/**
 * Finds each entry's data behind its local header, and refuses the tricks that make an archive
 * unpack to more, or to other, than it shows: a local header naming another file than the
 * central directory, and entries whose headers and data overlap one another or reach into the
 * central directory (one packed stream unpacked again and again).
 */
final class LocalHeaders {
    private static final int SIGNATURE = 0x04034b50;
    private static final int HEADER_SIZE = 30;

    private LocalHeaders() {
    }

    /** The offset of every record's packed data, in the directory's order; names are for messages. */
    static long[] dataOffsets(FileChannel archive, CentralDirectory directory, String[] names, Charset[] charsets)
            throws IOException, UnpackFailure {
        int count = directory.records.size();
        long[] dataOffsets = new long[count];
        long[] ends = new long[count];
        for (int i = 0; i < count; i++) {
            CentralDirectory.Record record = directory.records.get(i);
            ByteBuffer header;
            try {
                header = ChannelReads.readFully(archive, record.localHeaderOffset, HEADER_SIZE + record.name.length)
                        .order(ByteOrder.LITTLE_ENDIAN);
            } catch (EOFException e) {
                throw new UnpackFailure(e, Message.NO_LOCAL_HEADER, names[i]);
            }
            if (header.getInt(0) != SIGNATURE) {
                throw new UnpackFailure(Message.NO_LOCAL_HEADER, names[i]);
            }
            int nameLength = header.getShort(26) & 0xFFFF;
            byte[] localName = Arrays.copyOfRange(header.array(), HEADER_SIZE, HEADER_SIZE + Math.min(nameLength, record.name.length));
            if (nameLength != record.name.length || !Arrays.equals(localName, record.name)) {
                byte[] shown = nameLength == record.name.length ? localName
                        : ChannelReads.readFully(archive, record.localHeaderOffset + HEADER_SIZE, nameLength).array();
                throw new UnpackFailure(Message.NAME_MISMATCH, names[i], new String(shown, charsets[i]));
            }
            dataOffsets[i] = record.localHeaderOffset + HEADER_SIZE + nameLength + (header.getShort(28) & 0xFFFF);
            ends[i] = dataOffsets[i] + record.compressedSize;
        }
        checkDisjoint(directory, names, ends);
        return dataOffsets;
    }

    /** Sorted by where they start, each entry must end before the next starts, the last before the directory. */
    private static void checkDisjoint(CentralDirectory directory, String[] names, long[] ends) throws UnpackFailure {
        Integer[] order = new Integer[ends.length];
        for (int i = 0; i < order.length; i++) {
            order[i] = i;
        }
        Arrays.sort(order, Comparator.comparingLong(i -> directory.records.get(i).localHeaderOffset));
        for (int k = 1; k < order.length; k++) {
            if (directory.records.get(order[k]).localHeaderOffset < ends[order[k - 1]]) {
                throw new UnpackFailure(Message.OVERLAP, names[order[k - 1]], names[order[k]]);
            }
        }
        if (order.length > 0 && ends[order[order.length - 1]] > directory.start) {
            throw new UnpackFailure(Message.RUNS_INTO_DIRECTORY, names[order[order.length - 1]]);
        }
    }
}
