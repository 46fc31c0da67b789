package com.marrowfen.apkbuilder;

import java.io.IOException;
import java.io.InputStream;

/** A stream that reads in chunks only: a single byte is read as a chunk of one. */
abstract class ChunkInputStream extends InputStream {
    @Override
    public int read() throws IOException {
        byte[] one = new byte[1];
        return read(one, 0, 1) < 0 ? -1 : one[0] & 0xff;
    }

    @Override
    public abstract int read(byte[] buffer, int offset, int length) throws IOException;
}
