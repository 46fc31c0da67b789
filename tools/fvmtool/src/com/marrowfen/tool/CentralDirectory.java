package com.marrowfen.tool;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.channels.FileChannel;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * Reads what java.util.zip does not tell, before the archive is opened: the file type kept in each
 * entry's external attributes (symbolic links), the entry count, and whether every name can be
 * read in the encoding chosen for it. Also notices an EPUB, whose first entry is "mimetype" and
 * whose names are UTF-8 by definition.
 */
final class CentralDirectory {
    private static final int END_SIGNATURE = 0x06054b50;
    private static final int ENTRY_SIGNATURE = 0x02014b50;
    private static final int END_SIZE = 22;
    private static final int ENTRY_SIZE = 46;
    private static final int MAX_DIRECTORY_BYTES = 64 << 20;
    private static final int HOST_UNIX = 3;
    private static final int UNIX_TYPE_MASK = 0170000;
    private static final int UNIX_SYMLINK = 0120000;
    private static final int FLAG_UTF8_NAME = 0x800;
    private static final byte[] EPUB_FIRST_ENTRY = "mimetype".getBytes(StandardCharsets.US_ASCII);

    private CentralDirectory() {
    }

    /**
     * Checks the entry count, refuses link entries and names that the encoding cannot read, and
     * returns the encoding for names without the UTF-8 flag: UTF-8 for an EPUB, else names.
     */
    static Charset scan(FileChannel archive, Charset names, ArchiveLimits limits) throws IOException, UnpackFailure {
        long size = archive.size();
        int tailSize = (int) Math.min(size, END_SIZE + 0xFFFF);
        ByteBuffer tail = ChannelReads.readFully(archive, size - tailSize, tailSize).order(ByteOrder.LITTLE_ENDIAN);
        int end = findEnd(tail);
        if (end < 0) {
            throw new UnpackFailure("not a ZIP archive (no end of central directory found)");
        }
        int total = tail.getShort(end + 10) & 0xFFFF;
        long directorySize = tail.getInt(end + 12) & 0xFFFFFFFFL;
        if (total == 0xFFFF || directorySize == 0xFFFFFFFFL || (tail.getInt(end + 16) & 0xFFFFFFFFL) == 0xFFFFFFFFL) {
            throw new UnpackFailure("a ZIP64 archive, larger than any book this tool unpacks");
        }
        if (total > limits.maxEntries) {
            throw new UnpackFailure("holds " + total + " entries, more than the limit of " + limits.maxEntries);
        }
        long directoryStart = size - tailSize + end - directorySize;
        if (directoryStart < 0 || directorySize > MAX_DIRECTORY_BYTES) {
            throw new UnpackFailure("damaged ZIP archive (central directory out of bounds)");
        }
        ByteBuffer directory = ChannelReads.readFully(archive, directoryStart, (int) directorySize).order(ByteOrder.LITTLE_ENDIAN);
        Charset charset = names;
        int pos = 0;
        for (int i = 0; i < total; i++) {
            if (pos + ENTRY_SIZE > directory.limit() || directory.getInt(pos) != ENTRY_SIGNATURE) {
                throw new UnpackFailure("damaged ZIP archive (bad central directory entry " + (i + 1) + ")");
            }
            int host = directory.get(pos + 5) & 0xFF;
            boolean utf8 = (directory.getShort(pos + 8) & FLAG_UTF8_NAME) != 0;
            int nameLength = directory.getShort(pos + 28) & 0xFFFF;
            int next = pos + ENTRY_SIZE + nameLength + (directory.getShort(pos + 30) & 0xFFFF) + (directory.getShort(pos + 32) & 0xFFFF);
            int unixMode = directory.getInt(pos + 38) >>> 16;
            if (next > directory.limit()) {
                throw new UnpackFailure("damaged ZIP archive (central directory entry " + (i + 1) + " is cut short)");
            }
            byte[] name = new byte[nameLength];
            directory.get(pos + ENTRY_SIZE, name);
            if (host == HOST_UNIX && (unixMode & UNIX_TYPE_MASK) == UNIX_SYMLINK) {
                throw new UnpackFailure("entry \"" + new String(name, utf8 ? StandardCharsets.UTF_8 : names) + "\" is a symbolic link");
            }
            if (i == 0 && Arrays.equals(name, EPUB_FIRST_ENTRY)) {
                charset = StandardCharsets.UTF_8;
            }
            checkName(name, utf8 ? StandardCharsets.UTF_8 : charset);
            pos = next;
        }
        return charset;
    }

    /** Refuses a name that is not valid text in its charset, rather than unpack it under a garbled name. */
    private static void checkName(byte[] name, Charset charset) throws UnpackFailure {
        try {
            charset.newDecoder().onMalformedInput(CodingErrorAction.REPORT).onUnmappableCharacter(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(name));
        } catch (CharacterCodingException e) {
            throw new UnpackFailure("the name of entry \"" + new String(name, charset) + "\" is not valid " + charset.name()
                    + " text (the book's names are in another encoding than the one chosen for it)");
        }
    }

    private static int findEnd(ByteBuffer tail) {
        for (int pos = tail.limit() - END_SIZE; pos >= 0; pos--) {
            if (tail.getInt(pos) == END_SIGNATURE && pos + END_SIZE + (tail.getShort(pos + 20) & 0xFFFF) <= tail.limit()) {
                return pos;
            }
        }
        return -1;
    }
}
