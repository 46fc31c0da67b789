package com.marrowfen.packageverifier;

import java.io.Closeable;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.MappedByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;

/**
 * The package mapped into memory, so that every thread reads its part straight from the page cache
 * without copying. A mapping holds at most 2 GiB; the package is mapped in segments of whole digest
 * chunks, so that a chunk never straddles two of them.
 */
final class PackageBytes implements Closeable {
    static final int CHUNK = 1 << 20;
    private static final long SEGMENT = 1024L * CHUNK;

    private final FileChannel channel;
    private final MappedByteBuffer[] segments;
    final long size;

    /** Receives a range of the package piece by piece, each piece within one segment. */
    interface Consumer {
        void accept(ByteBuffer piece) throws Refused;
    }

    PackageBytes(Path file) throws IOException {
        channel = FileChannel.open(file, StandardOpenOption.READ);
        size = channel.size();
        segments = new MappedByteBuffer[(int) ((size + SEGMENT - 1) / SEGMENT)];
        for (int i = 0; i < segments.length; i++) {
            long start = i * SEGMENT;
            segments[i] = channel.map(FileChannel.MapMode.READ_ONLY, start, Math.min(SEGMENT, size - start));
        }
    }

    /** Bytes [offset, offset + length) as a little-endian buffer of their own; refused when outside the package. */
    ByteBuffer read(long offset, int length) throws Refused {
        requireInside(offset, length);
        ByteBuffer copy = ByteBuffer.allocate(length).order(ByteOrder.LITTLE_ENDIAN);
        feed(offset, length, copy::put);
        return copy.flip();
    }

    /** Hands bytes [offset, offset + length) to `consumer` in order, as views of the mapping. */
    void feed(long offset, long length, Consumer consumer) throws Refused {
        requireInside(offset, length);
        long at = offset;
        long end = offset + length;
        while (at < end) {
            ByteBuffer segment = segments[(int) (at / SEGMENT)].duplicate();
            int from = (int) (at % SEGMENT);
            int to = (int) Math.min(segment.capacity(), from + (end - at));
            segment.limit(to).position(from);
            consumer.accept(segment.slice());
            at += to - from;
        }
    }

    private void requireInside(long offset, long length) throws Refused {
        Refused.unless(offset >= 0 && length >= 0 && offset <= size - length, "the package ends inside one of its records");
    }

    @Override
    public void close() throws IOException {
        channel.close();
    }
}
