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
 * unpack to more, or to other, than it shows: a local header naming another file, or telling
 * another method, size, CRC or data descriptor than the central directory (readers that trust the
 * local headers, as unzip does, would see another archive), and entries whose headers and data
 * overlap one another or reach into the central directory (one packed stream unpacked again and
 * again).
 */
final class LocalHeaders {
    private static final int SIGNATURE = 0x04034b50;
    private static final int HEADER_SIZE = 30;
    private static final int DESCRIPTOR_SIGNATURE = 0x08074b50;
    private static final int FLAG_DESCRIPTOR = 0x8;

    private LocalHeaders() {
    }

    /** The offset of every record's packed data, in the directory's order; names are for messages. */
    static long[] dataOffsets(FileChannel archive, CentralDirectory directory, String[] names, Charset[] charsets)
            throws IOException, UnpackFailure {
        int count = directory.records.size();
        long[] dataOffsets = new long[count];
        long[] ends = new long[count];
        ByteBuffer[] headers = new ByteBuffer[count];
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
            headers[i] = header;
        }
        checkDisjoint(directory, names, ends);
        for (int i = 0; i < count; i++) {
            checkAgreement(archive, directory.records.get(i), headers[i], ends[i], names[i]);
        }
        return dataOffsets;
    }

    /**
     * Refuses a local header whose method, data descriptor flag, CRC or sizes differ from the
     * directory's; with a descriptor the header may leave CRC and sizes 0, and the descriptor after
     * the data must hold the directory's.
     */
    private static void checkAgreement(FileChannel archive, CentralDirectory.Record record, ByteBuffer header, long dataEnd,
            String name) throws IOException, UnpackFailure {
        int flags = header.getShort(6) & 0xFFFF;
        if ((header.getShort(8) & 0xFFFF) != record.method) {
            throw disagreement(name, Message.HEADER_FIELD_METHOD);
        }
        if ((flags & FLAG_DESCRIPTOR) != (record.flags & FLAG_DESCRIPTOR)) {
            throw disagreement(name, Message.HEADER_FIELD_DESCRIPTOR);
        }
        boolean described = (flags & FLAG_DESCRIPTOR) != 0;
        long crc = header.getInt(14) & 0xFFFFFFFFL;
        long compressedSize = header.getInt(18) & 0xFFFFFFFFL;
        long size = header.getInt(22) & 0xFFFFFFFFL;
        if (crc != record.crc && !(described && crc == 0)) {
            throw disagreement(name, Message.HEADER_FIELD_CRC);
        }
        if ((compressedSize != record.compressedSize || size != record.size) && !(described && compressedSize == 0 && size == 0)) {
            throw disagreement(name, Message.HEADER_FIELD_SIZES);
        }
        if (!described) {
            return;
        }
        ByteBuffer descriptor;
        try {
            descriptor = ChannelReads.readFully(archive, dataEnd, 16).order(ByteOrder.LITTLE_ENDIAN);
        } catch (EOFException e) {
            throw disagreement(name, Message.HEADER_FIELD_DESCRIPTOR);
        }
        // The descriptor's signature is optional.
        int at = descriptor.getInt(0) == DESCRIPTOR_SIGNATURE ? 4 : 0;
        if ((descriptor.getInt(at) & 0xFFFFFFFFL) != record.crc || (descriptor.getInt(at + 4) & 0xFFFFFFFFL) != record.compressedSize
                || (descriptor.getInt(at + 8) & 0xFFFFFFFFL) != record.size) {
            throw disagreement(name, Message.HEADER_FIELD_DESCRIPTOR);
        }
    }

    private static UnpackFailure disagreement(String name, Message field) {
        return new UnpackFailure(Message.LOCAL_HEADER_DISAGREES, name, field.format());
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
