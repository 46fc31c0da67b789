package com.marrowfen.apkbuilder;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.Arrays;

/**
 * A book file's packed bytes as the package takes them, held to the digest the unpack tool took of
 * the bytes it checked: at their end, other bytes fail with the book-changed words, whatever the
 * book's size and time say. The data is only good once read to its end.
 */
final class PackedBytes extends InputStream {
    private final InputStream region;
    private final Path book;
    private final byte[] expected;
    private final MessageDigest digest;
    private boolean checked;

    PackedBytes(InputStream region, Path book, byte[] expected) {
        this.region = region;
        this.book = book;
        this.expected = expected;
        try {
            this.digest = MessageDigest.getInstance("SHA-256");
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException("every JDK has SHA-256", e);
        }
    }

    @Override
    public int read() throws IOException {
        byte[] one = new byte[1];
        return read(one, 0, 1) < 0 ? -1 : one[0] & 0xff;
    }

    @Override
    public int read(byte[] buffer, int offset, int length) throws IOException {
        int count = region.read(buffer, offset, length);
        if (count > 0) {
            digest.update(buffer, offset, count);
        } else if (count < 0) {
            check();
        }
        return count;
    }

    /** Reads what is left, for a reader that stopped at the end of the deflated stream, and checks. */
    void readToEnd() throws IOException {
        byte[] rest = new byte[1 << 16];
        while (read(rest, 0, rest.length) >= 0) {
            // Only digested.
        }
    }

    private void check() throws IOException {
        if (!checked && !Arrays.equals(digest.digest(), expected)) {
            throw new IOException(BookSources.BOOK_CHANGED + book);
        }
        checked = true;
    }

    @Override
    public void close() throws IOException {
        region.close();
    }
}
