package com.marrowfen.tool.host;

import java.util.Arrays;

/** The last bytes written to it, up to a fixed capacity: a tool's chatter can be endless, the reply cannot. */
final class OutputTail {
    private final byte[] ring;
    private long written;

    OutputTail(int capacity) {
        ring = new byte[capacity];
    }

    synchronized void write(byte[] bytes, int offset, int length) {
        if (length > ring.length) {
            int skipped = length - ring.length;
            offset += skipped;
            written += skipped;
            length = ring.length;
        }
        int position = (int) (written % ring.length);
        int first = Math.min(length, ring.length - position);
        System.arraycopy(bytes, offset, ring, position, first);
        System.arraycopy(bytes, offset + first, ring, 0, length - first);
        written += length;
    }

    synchronized byte[] bytes() {
        if (written <= ring.length) {
            return Arrays.copyOf(ring, (int) written);
        }
        int start = (int) (written % ring.length);
        byte[] tail = new byte[ring.length];
        System.arraycopy(ring, start, tail, 0, ring.length - start);
        System.arraycopy(ring, 0, tail, ring.length - start, start);
        return tail;
    }
}
