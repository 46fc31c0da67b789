package com.marrowfen.mobile.quirel.template.book;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.Closeable;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.RandomAccessFile;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.Charset;
import java.nio.charset.CharsetDecoder;
import java.nio.charset.CoderResult;
import java.nio.charset.CodingErrorAction;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;

/**
 * One text file of a book, read a block of characters at a time and never whole. A single scan
 * builds the {@link TextIndex} (block offsets and chapter headings) as far as reading needs it,
 * or to the end when the reader prepares the book in the background; the finished index is kept
 * in the cache folder. A big compressed file cannot be read from the middle quickly, so the scan
 * also copies its bytes into the cache folder, from where pages are then read directly.
 * The scan takes the file's lock one block at a time, so closing never waits for a long scan:
 * a closed file stops scanning at the next block and refuses further reads.
 */
public final class TextFile implements Closeable {
    public static final int BLOCK_CHARS = 8192;
    private static final int READ_BUFFER = 65536;
    /** Smaller compressed files are read again from the package: a copy would only fill the disk. */
    private static final long COPY_MIN_BYTES = 1 << 20;

    private final BookFolder folder;
    private final String path;
    private final Charset askedCharset;
    private final ZipEntry entry;
    private final File indexFile;
    private final File copyFile;
    private final int id;
    private final BoundedCache<Long, String> blockCache;
    private TextIndex index;

    // The scan, while it runs.
    private InputStream scanned;
    private CharsetDecoder decoder;
    private ByteBuffer input;
    private CharBuffer output;
    private boolean endOfInput;
    private boolean flushed;
    private long bytesRead;
    private StringBuilder line;
    private long lineStart;
    private RandomAccessFile copy;
    private volatile boolean closed;

    /**
     * cacheFolder keeps the index and copies of compressed files (null keeps nothing); id names
     * the file in the book's shared block cache.
     */
    public TextFile(BookFolder folder, String path, Charset charset, File cacheFolder, int id, BoundedCache<Long, String> blockCache)
            throws IOException {
        this.folder = folder;
        this.path = path;
        this.askedCharset = charset;
        this.id = id;
        this.blockCache = blockCache;
        this.entry = folder.entry(path);
        if (entry == null) {
            throw new IOException("missing " + path);
        }
        String key = cacheFolder == null ? null : "text-" + Integer.toHexString((folder.name() + "/" + path).hashCode())
                + "-" + Long.toHexString(entry.getCrc());
        this.indexFile = key == null ? null : new File(cacheFolder, key + ".index");
        this.copyFile = key == null || entry.getMethod() == ZipEntry.STORED || entry.getSize() < COPY_MIN_BYTES ? null
                : new File(cacheFolder, key + ".bytes");
        this.index = keptIndex();
        if (index == null) {
            index = new TextIndex(charset.name());
        }
    }

    /** The characters from start, at most maxChars of them; fewer only at the end of the file. */
    public String read(long start, int maxChars) throws IOException {
        while (true) {
            synchronized (this) {
                ensureOpen();
                if (index.isComplete() || index.indexedChars() >= start + maxChars) {
                    return readIndexed(start, maxChars);
                }
                scanBlock();
            }
        }
    }

    private String readIndexed(long start, int maxChars) throws IOException {
        StringBuilder text = new StringBuilder(Math.min(maxChars, BLOCK_CHARS * 4));
        for (int block = index.blockAt(start); block >= 0 && block < index.blockCount() && text.length() < maxChars; block++) {
            String characters = block(block);
            int from = (int) Math.max(0, start + text.length() - index.blockStartChar(block));
            text.append(characters, Math.min(from, characters.length()),
                    Math.min(characters.length(), from + maxChars - text.length()));
        }
        return text.toString();
    }

    /** The file's length in characters: the whole file is scanned first if need be. */
    public long length() throws IOException {
        scanAll();
        synchronized (this) {
            ensureOpen();
            return index.indexedChars();
        }
    }

    /** The chapter headings of the whole file, scanned first if need be. */
    public List<TextIndex.Heading> headings() throws IOException {
        scanAll();
        return headingsSoFar();
    }

    /** The chapter headings found so far, without waiting for the scan. */
    public synchronized List<TextIndex.Heading> headingsSoFar() {
        return new ArrayList<TextIndex.Heading>(index.headings());
    }

    public synchronized boolean isIndexed() {
        return index.isComplete();
    }

    /** Scans to the end a block at a time, letting reads in between, and keeps the index. */
    public void scanAll() throws IOException {
        while (true) {
            synchronized (this) {
                ensureOpen();
                if (index.isComplete()) {
                    return;
                }
                scanBlock();
            }
        }
    }

    /** Returns at once: a scan running on another thread stops at its next block. */
    @Override
    public void close() throws IOException {
        closed = true;
        synchronized (this) {
            closeScan();
        }
    }

    /** The block's key in the book's cache, shared by all its files. */
    private Long blockKey(int block) {
        return ((long) id << 32) | (block & 0xFFFFFFFFL);
    }

    private void ensureOpen() throws IOException {
        if (closed) {
            closeScan();
            throw new IOException(path + " is closed");
        }
    }

    private String block(int block) throws IOException {
        String characters = blockCache.get(blockKey(block));
        if (characters == null) {
            long start = index.blockStartByte(block);
            byte[] bytes = new byte[(int) (index.blockEndByte(block) - start)];
            readBytes(start, bytes);
            characters = newDecoder(Charset.forName(index.charset())).decode(ByteBuffer.wrap(bytes)).toString();
            blockCache.put(blockKey(block), characters);
        }
        return characters;
    }

    /** Reads the file's bytes at an offset: from the copy when there is one, else from the package. */
    private void readBytes(long offset, byte[] bytes) throws IOException {
        if (copyFile != null && copyFile.length() >= offset + bytes.length) {
            RandomAccessFile in = new RandomAccessFile(copyFile, "r");
            try {
                in.seek(offset);
                in.readFully(bytes);
            } finally {
                in.close();
            }
            return;
        }
        InputStream in = folder.open(path);
        try {
            for (long skipped = 0; skipped < offset;) {
                long step = in.skip(offset - skipped);
                if (step <= 0) {
                    throw new IOException(path + " is shorter than its index");
                }
                skipped += step;
            }
            for (int done = 0; done < bytes.length;) {
                int count = in.read(bytes, done, bytes.length - done);
                if (count < 0) {
                    throw new IOException(path + " is shorter than its index");
                }
                done += count;
            }
        } finally {
            in.close();
        }
    }

    private void scanBlock() throws IOException {
        if (scanned == null) {
            startScan();
        }
        if (flushed) {
            finishScan();
            return;
        }
        long startByte = bytesRead - input.remaining();
        output.clear();
        while (output.hasRemaining()) {
            CoderResult result = decoder.decode(input, output, endOfInput);
            if (result.isOverflow()) {
                break;
            }
            if (endOfInput) {
                decoder.flush(output);
                flushed = true;
                break;
            }
            fill();
        }
        output.flip();
        if (!output.hasRemaining()) {
            finishScan();
            return;
        }
        String characters = output.toString();
        long startChar = index.indexedChars();
        findHeadings(characters, startChar);
        index.addBlock(startByte, startChar, bytesRead - input.remaining(), startChar + characters.length());
        blockCache.put(blockKey(index.blockCount() - 1), characters);
    }

    private void startScan() throws IOException {
        scanned = folder.open(path);
        line = new StringBuilder();
        input = ByteBuffer.allocate((int) Math.max(16, Math.min(READ_BUFFER, entry.getSize() + 1)));
        input.flip();
        output = CharBuffer.allocate((int) Math.max(16, Math.min(BLOCK_CHARS, entry.getSize() + 1)));
        if (copyFile != null) {
            copy = new RandomAccessFile(copyFile, "rw");
            copy.setLength(0);
        }
        while (input.remaining() < 3 && !endOfInput) {
            fill();
        }
        Charset charset = byteOrderMarked(input);
        index.setCharset((charset != null ? charset : askedCharset).name());
        decoder = newDecoder(Charset.forName(index.charset()));
    }

    /** The character set a byte-order mark names, with the mark passed over; null without one. */
    private static Charset byteOrderMarked(ByteBuffer bytes) {
        int first = bytes.remaining() > 0 ? bytes.get(0) & 0xFF : -1;
        int second = bytes.remaining() > 1 ? bytes.get(1) & 0xFF : -1;
        int third = bytes.remaining() > 2 ? bytes.get(2) & 0xFF : -1;
        if (first == 0xEF && second == 0xBB && third == 0xBF) {
            bytes.position(3);
            return Charset.forName("UTF-8");
        }
        if (first == 0xFF && second == 0xFE || first == 0xFE && second == 0xFF) {
            bytes.position(2);
            return Charset.forName(first == 0xFF ? "UTF-16LE" : "UTF-16BE");
        }
        return null;
    }

    private void fill() throws IOException {
        input.compact();
        int count = scanned.read(input.array(), input.arrayOffset() + input.position(), input.remaining());
        if (count < 0) {
            endOfInput = true;
        } else {
            if (copy != null) {
                copy.seek(bytesRead);
                copy.write(input.array(), input.arrayOffset() + input.position(), count);
            }
            input.position(input.position() + count);
            bytesRead += count;
        }
        input.flip();
    }

    private void findHeadings(String characters, long startChar) {
        for (int i = 0; i < characters.length(); i++) {
            char c = characters.charAt(i);
            if (c == '\n' || c == '\r') {
                endLine();
                lineStart = startChar + i + 1;
            } else if (line.length() <= ChapterHeadings.MAX_LENGTH * 2) {
                line.append(c);
            }
        }
    }

    private void endLine() {
        String title = ChapterHeadings.titleOf(line);
        if (title != null) {
            index.addHeading(lineStart, title);
        }
        line.setLength(0);
    }

    private void finishScan() throws IOException {
        endLine();
        index.markComplete();
        closeScan();
        keepIndex();
    }

    private void closeScan() throws IOException {
        try {
            if (scanned != null) {
                scanned.close();
            }
        } finally {
            // A book of thousands of files must not keep a scan's buffers for each of them.
            scanned = null;
            input = null;
            output = null;
            decoder = null;
            line = null;
            if (copy != null) {
                copy.close();
                copy = null;
            }
        }
    }

    private TextIndex keptIndex() {
        if (indexFile == null || !indexFile.isFile() || copyFile != null && copyFile.length() != entry.getSize()) {
            return null;
        }
        try {
            DataInputStream in = new DataInputStream(new BufferedInputStream(new FileInputStream(indexFile)));
            try {
                return TextIndex.readFrom(in, entry.getSize(), entry.getCrc(), askedCharset.name());
            } finally {
                in.close();
            }
        } catch (IOException damaged) {
            return null;
        }
    }

    /** Keeps the finished index; a cache folder that takes no files only costs a scan next time. */
    private void keepIndex() {
        if (indexFile == null) {
            return;
        }
        File partial = new File(indexFile.getPath() + ".part");
        try {
            DataOutputStream out = new DataOutputStream(new BufferedOutputStream(new FileOutputStream(partial)));
            try {
                index.writeTo(out, entry.getSize(), entry.getCrc(), askedCharset.name());
            } finally {
                out.close();
            }
            if (!partial.renameTo(indexFile)) {
                partial.delete();
            }
        } catch (IOException unwritable) {
            partial.delete();
        }
    }

    /** Bytes that are no text in the character set read as U+FFFD rather than failing the book. */
    private static CharsetDecoder newDecoder(Charset charset) {
        return charset.newDecoder().onMalformedInput(CodingErrorAction.REPLACE)
                .onUnmappableCharacter(CodingErrorAction.REPLACE);
    }
}
