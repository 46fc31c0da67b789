package com.marrowfen.apkbuilder;

import java.io.EOFException;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;

/** A stretch of a file read as a stream; a file shorter than the stretch is an error, not an end. */
final class RegionInputStream extends ChunkInputStream {
    private final FileChannel file;
    private long position;
    private long remaining;

    RegionInputStream(FileChannel file, long start, long length) {
        this.file = file;
        this.position = start;
        this.remaining = length;
    }

    @Override
    public int read(byte[] buffer, int offset, int length) throws IOException {
        if (remaining == 0) {
            return -1;
        }
        int count = file.read(ByteBuffer.wrap(buffer, offset, (int) Math.min(length, remaining)), position);
        if (count < 0) {
            throw new EOFException("the book ends before its entry's data");
        }
        position += count;
        remaining -= count;
        return count;
    }

    @Override
    public void close() throws IOException {
        file.close();
    }
}
