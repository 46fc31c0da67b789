package com.marrowfen.tool;

import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;

/** A stretch of a file read as a stream with positional reads, so that threads can share the channel. */
final class ChannelRegion extends InputStream {
    private final FileChannel channel;
    private long position;
    private long remaining;

    ChannelRegion(FileChannel channel, long position, long length) {
        this.channel = channel;
        this.position = position;
        this.remaining = length;
    }

    @Override
    public int read() throws IOException {
        byte[] one = new byte[1];
        return read(one, 0, 1) < 0 ? -1 : one[0] & 0xFF;
    }

    @Override
    public int read(byte[] bytes, int offset, int length) throws IOException {
        if (remaining == 0) {
            return -1;
        }
        int n = channel.read(ByteBuffer.wrap(bytes, offset, (int) Math.min(length, remaining)), position);
        if (n < 0) {
            return -1;
        }
        position += n;
        remaining -= n;
        return n;
    }
}
