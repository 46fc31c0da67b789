package com.marrowfen.packageverifier;

import java.io.ByteArrayOutputStream;
import java.nio.ByteBuffer;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.zip.CRC32;
import java.util.zip.DataFormatException;
import java.util.zip.Inflater;

/**
 * An entry's uncompressed data as a phone would read it: inflated where deflated, and only when
 * the deflated stream ends exactly at the entry's end and yields the size and CRC the directory
 * gives, so that no entry holds more than what its digest covers.
 */
final class EntryContent {
    private static final int BUFFER = 64 * 1024;
    /** Far more than the manifest of ten books' files takes; a bigger one is no package of ours. */
    private static final long MOST_SIGNATURE_FILE_BYTES = 64L << 20;

    private interface Sink {
        void accept(byte[] data, int length);
    }

    private EntryContent() {
    }

    static byte[] read(PackageBytes bytes, ZipEntry entry) throws Refused {
        Refused.unless(entry.size <= MOST_SIGNATURE_FILE_BYTES, entry.name + " is too large to be a signature file");
        ByteArrayOutputStream content = new ByteArrayOutputStream((int) entry.size);
        pass(bytes, entry, (data, length) -> content.write(data, 0, length));
        return content.toByteArray();
    }

    static byte[] sha256(PackageBytes bytes, ZipEntry entry) throws Refused {
        MessageDigest digest = sha256();
        pass(bytes, entry, (data, length) -> digest.update(data, 0, length));
        return digest.digest();
    }

    static MessageDigest sha256() {
        try {
            return MessageDigest.getInstance("SHA-256");
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException("every JDK has SHA-256", e);
        }
    }

    private static void pass(PackageBytes bytes, ZipEntry entry, Sink sink) throws Refused {
        CRC32 crc = new CRC32();
        byte[] buffer = new byte[BUFFER];
        long[] produced = {0};
        Sink checked = (data, length) -> {
            crc.update(data, 0, length);
            produced[0] += length;
            sink.accept(data, length);
        };
        if (entry.method == ZipEntry.STORED) {
            bytes.feed(entry.dataOffset, entry.compressedSize, piece -> copy(piece, buffer, checked));
        } else {
            inflate(bytes, entry, buffer, checked);
        }
        Refused.unless(produced[0] == entry.size, entry.name + " holds another size than the directory says");
        Refused.unless(crc.getValue() == entry.crc, entry.name + " is damaged: its CRC does not match");
    }

    private static void copy(ByteBuffer piece, byte[] buffer, Sink sink) {
        while (piece.hasRemaining()) {
            int length = Math.min(buffer.length, piece.remaining());
            piece.get(buffer, 0, length);
            sink.accept(buffer, length);
        }
    }

    private static void inflate(PackageBytes bytes, ZipEntry entry, byte[] buffer, Sink sink) throws Refused {
        Inflater inflater = new Inflater(true);
        try {
            bytes.feed(entry.dataOffset, entry.compressedSize, piece -> {
                inflater.setInput(piece);
                while (!inflater.finished() && !inflater.needsInput()) {
                    int length = inflateSome(inflater, buffer, entry);
                    sink.accept(buffer, length);
                }
                Refused.unless(!inflater.finished() || inflater.getRemaining() == 0 && !piece.hasRemaining(),
                        entry.name + " holds bytes after its deflated data");
            });
            // The stream may end with output still to give once all input is in.
            while (!inflater.finished()) {
                int length = inflateSome(inflater, buffer, entry);
                Refused.unless(length > 0 || inflater.finished(), entry.name + "'s deflated data is cut short");
                sink.accept(buffer, length);
            }
        } finally {
            inflater.end();
        }
    }

    private static int inflateSome(Inflater inflater, byte[] buffer, ZipEntry entry) throws Refused {
        try {
            int length = inflater.inflate(buffer);
            Refused.unless(!inflater.needsDictionary(), entry.name + "'s deflated data needs a dictionary");
            return length;
        } catch (DataFormatException e) {
            throw new Refused(entry.name + "'s deflated data is damaged", e);
        }
    }
}
