package com.marrowfen.mobile.quirel.template.book;

import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Where each block of a text file's characters starts, as a byte offset and a character offset,
 * and which lines are chapter headings: enough to read any page of a book of any size without
 * decoding what lies before it. It grows while the file is scanned and is kept on the device
 * once the scan is done.
 */
public final class TextIndex {
    private static final int FORMAT = 0x51544931;
    public static final int MAX_HEADINGS = 20000;

    /** A heading line and the character offset where it starts. */
    public static final class Heading {
        public final long offset;
        public final String title;

        public Heading(long offset, String title) {
            this.offset = offset;
            this.title = title;
        }
    }

    private long[] blockBytes = new long[4];
    private long[] blockChars = new long[4];
    private int blocks;
    private long endByte;
    private long endChar;
    private boolean complete;
    private final List<Heading> headings = new ArrayList<Heading>();
    /** The character set the file is decoded with (its byte-order mark may overrule the book's). */
    private String charset;

    public TextIndex(String charset) {
        this.charset = charset;
    }

    public String charset() {
        return charset;
    }

    public void setCharset(String charset) {
        this.charset = charset;
    }

    public void addBlock(long startByte, long startChar, long nextByte, long nextChar) {
        if (blocks == blockBytes.length) {
            blockBytes = Arrays.copyOf(blockBytes, blocks * 2);
            blockChars = Arrays.copyOf(blockChars, blocks * 2);
        }
        blockBytes[blocks] = startByte;
        blockChars[blocks] = startChar;
        blocks++;
        endByte = nextByte;
        endChar = nextChar;
    }

    public void addHeading(long offset, String title) {
        if (headings.size() < MAX_HEADINGS) {
            headings.add(new Heading(offset, title));
        }
    }

    public void markComplete() {
        complete = true;
    }

    public boolean isComplete() {
        return complete;
    }

    public int blockCount() {
        return blocks;
    }

    /** Characters indexed so far (all of them once complete). */
    public long indexedChars() {
        return endChar;
    }

    public long blockStartByte(int block) {
        return blockBytes[block];
    }

    public long blockEndByte(int block) {
        return block + 1 < blocks ? blockBytes[block + 1] : endByte;
    }

    public long blockStartChar(int block) {
        return blockChars[block];
    }

    /** The block holding that character offset; -1 when it lies beyond the indexed part. */
    public int blockAt(long offset) {
        if (offset < 0 || offset >= endChar) {
            return -1;
        }
        int found = Arrays.binarySearch(blockChars, 0, blocks, offset);
        return found >= 0 ? found : -found - 2;
    }

    public List<Heading> headings() {
        return headings;
    }

    /** Keeps the index for a source of that size and CRC, read with the book's character set asked. */
    public void writeTo(DataOutputStream out, long sourceSize, long sourceCrc, String askedCharset) throws IOException {
        out.writeInt(FORMAT);
        out.writeLong(sourceSize);
        out.writeLong(sourceCrc);
        out.writeUTF(askedCharset);
        out.writeUTF(charset);
        out.writeInt(blocks);
        for (int i = 0; i < blocks; i++) {
            out.writeLong(blockBytes[i]);
            out.writeLong(blockChars[i]);
        }
        out.writeLong(endByte);
        out.writeLong(endChar);
        out.writeInt(headings.size());
        for (Heading heading : headings) {
            out.writeLong(heading.offset);
            out.writeUTF(heading.title);
        }
    }

    /**
     * A complete index kept earlier for the same source (size, CRC and character set); null when
     * the kept one is for another source or damaged.
     */
    public static TextIndex readFrom(DataInputStream in, long sourceSize, long sourceCrc, String askedCharset) throws IOException {
        if (in.readInt() != FORMAT || in.readLong() != sourceSize || in.readLong() != sourceCrc
                || !in.readUTF().equals(askedCharset)) {
            return null;
        }
        TextIndex index = new TextIndex(in.readUTF());
        int count = in.readInt();
        if (count < 0 || count > sourceSize + 1) {
            return null;
        }
        index.blockBytes = new long[Math.max(count, 1)];
        index.blockChars = new long[Math.max(count, 1)];
        for (int i = 0; i < count; i++) {
            index.blockBytes[i] = in.readLong();
            index.blockChars[i] = in.readLong();
        }
        index.blocks = count;
        index.endByte = in.readLong();
        index.endChar = in.readLong();
        int headingCount = in.readInt();
        for (int i = 0; i < headingCount && i < MAX_HEADINGS; i++) {
            index.headings.add(new Heading(in.readLong(), in.readUTF()));
        }
        index.complete = true;
        return index;
    }
}
