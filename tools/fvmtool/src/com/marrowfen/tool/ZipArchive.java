package com.marrowfen.tool;

import java.io.Closeable;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.security.DigestInputStream;
import java.security.MessageDigest;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.zip.Inflater;
import java.util.zip.InflaterInputStream;

/**
 * A ZIP archive read through one view of it, the central directory as walked here: the entries
 * checked are exactly the entries unpacked, whatever another reader would make of the archive.
 * Refuses links, encrypted entries, methods other than stored and deflated, and names that are
 * not valid text in their encoding. Names with the UTF-8 flag are UTF-8; others are in the
 * encoding chosen for the book, except in an EPUB, whose names are UTF-8 by definition. An EPUB
 * is known by its content (a "mimetype" or "META-INF/container.xml" entry), not by entry order.
 */
final class ZipArchive implements Closeable {
    private static final int STORED = 0;
    private static final int DEFLATED = 8;
    private static final int FLAG_ENCRYPTED = 0x1;
    private static final int UNIX_TYPE_MASK = 0170000;
    private static final int UNIX_SYMLINK = 0120000;
    private static final int INPUT_BUFFER_SIZE = 64 << 10;
    private static final List<byte[]> EPUB_MARKERS = List.of(
            "mimetype".getBytes(StandardCharsets.US_ASCII), "META-INF/container.xml".getBytes(StandardCharsets.US_ASCII));

    private final FileChannel channel;
    private final List<ArchiveEntry> entries;
    private final boolean epub;

    private ZipArchive(FileChannel channel, List<ArchiveEntry> entries, boolean epub) {
        this.channel = channel;
        this.entries = entries;
        this.epub = epub;
    }

    static ZipArchive open(Path file, Charset names, ArchiveLimits limits) throws UnpackFailure {
        FileChannel channel = null;
        try {
            channel = FileChannel.open(file, StandardOpenOption.READ);
            CentralDirectory directory = CentralDirectory.read(channel, limits.maxEntries);
            boolean epub = directory.records.stream().anyMatch(record -> EPUB_MARKERS.stream().anyMatch(m -> Arrays.equals(m, record.name)));
            int count = directory.records.size();
            String[] decoded = new String[count];
            Charset[] charsets = new Charset[count];
            for (int i = 0; i < count; i++) {
                CentralDirectory.Record record = directory.records.get(i);
                charsets[i] = record.hasUtf8Name() || epub ? StandardCharsets.UTF_8 : names;
                decoded[i] = decode(record.name, charsets[i]);
                checkStorage(record, decoded[i]);
            }
            long[] dataOffsets = LocalHeaders.dataOffsets(channel, directory, decoded, charsets);
            List<ArchiveEntry> entries = new ArrayList<ArchiveEntry>(count);
            for (int i = 0; i < count; i++) {
                CentralDirectory.Record r = directory.records.get(i);
                entries.add(new ArchiveEntry(decoded[i], r.method, r.crc, r.compressedSize, r.size, dataOffsets[i]));
            }
            ZipArchive archive = new ZipArchive(channel, entries, epub);
            channel = null;
            return archive;
        } catch (IOException e) {
            throw new UnpackFailure(e, Message.CANNOT_READ_ARCHIVE, IoMessages.reason(e));
        } finally {
            closeQuietly(channel);
        }
    }

    List<ArchiveEntry> entries() {
        return entries;
    }

    boolean isEpub() {
        return epub;
    }

    /**
     * The entry's unpacked bytes; may be called from several threads at once. When `packedDigest`
     * is not null, every packed byte read goes into it. A deflated stream that ends before its
     * packed bytes do fails with DataAfterStreamException at its end: those bytes would be another
     * file to a reader that trusts them.
     */
    InputStream read(ArchiveEntry entry, MessageDigest packedDigest) {
        InputStream region = new ChannelRegion(channel, entry.dataOffset(), entry.compressedSize());
        InputStream packed = packedDigest == null ? region : new DigestInputStream(region, packedDigest);
        if (entry.method() == STORED) {
            return packed;
        }
        Inflater inflater = new Inflater(true);
        return new InflaterInputStream(packed, inflater, INPUT_BUFFER_SIZE) {
            @Override
            public int read(byte[] bytes, int offset, int length) throws IOException {
                int n = super.read(bytes, offset, length);
                if (n < 0 && (inflater.getRemaining() > 0 || packed.read() >= 0)) {
                    throw new DataAfterStreamException();
                }
                return n;
            }

            @Override
            public void close() throws IOException {
                try {
                    super.close();
                } finally {
                    inflater.end();
                }
            }
        };
    }

    @Override
    public void close() {
        closeQuietly(channel);
    }

    /** Refuses a name that is not valid text in its charset, rather than unpack it under a garbled name. */
    private static String decode(byte[] name, Charset charset) throws UnpackFailure {
        try {
            return charset.newDecoder().onMalformedInput(CodingErrorAction.REPORT).onUnmappableCharacter(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(name)).toString();
        } catch (CharacterCodingException e) {
            throw new UnpackFailure(e, Message.NAME_NOT_IN_ENCODING, new String(name, charset), charset.name());
        }
    }

    private static void checkStorage(CentralDirectory.Record record, String name) throws UnpackFailure {
        if ((record.unixMode & UNIX_TYPE_MASK) == UNIX_SYMLINK) {
            throw new UnpackFailure(Message.SYMBOLIC_LINK, name);
        }
        if ((record.flags & FLAG_ENCRYPTED) != 0) {
            throw new UnpackFailure(Message.ENCRYPTED, name);
        }
        if (record.method != STORED && record.method != DEFLATED) {
            throw new UnpackFailure(Message.UNSUPPORTED_METHOD, name, record.method);
        }
    }

    private static void closeQuietly(FileChannel channel) {
        if (channel != null) {
            try {
                channel.close();
            } catch (IOException ignored) {
                // Only read from: nothing is lost.
            }
        }
    }
}
