package com.marrowfen.mobile.quirel.template.book;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.Charset;
import java.util.Arrays;
import java.util.Locale;

/**
 * A chapter document too big to convert at once, read as parts of about PART_BYTES each, so that
 * a chapter of any size reads within the heap. A part starts at a tag (a paragraph's or other
 * block's where one is near), so that no character and no markup is cut; later parts are read
 * with the chapter's head before them, keeping its stylesheets and character set.
 */
public final class ChapterParts {
    public static final int PART_BYTES = 512 << 10;
    /** Chapters up to this size are read whole. */
    public static final long WHOLE_BYTES = 1 << 20;
    /** How far past a part's nominal start a block's start tag is looked for. */
    private static final int BLOCK_REACH = 16 << 10;
    /** The head reused for later parts must lie within this many bytes. */
    private static final int HEAD_REACH = 64 << 10;
    private static final String[] BLOCK_TAGS = {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "tr", "br",
        "section", "blockquote", "table", "hr", "pre", "ul", "ol", "dl", "dt", "dd"};

    private ChapterParts() {
    }

    /** How many parts a chapter of that many bytes is read in. */
    public static int count(long size) {
        return size <= WHOLE_BYTES ? 1 : (int) Math.min(Integer.MAX_VALUE, (size + PART_BYTES - 1) / PART_BYTES);
    }

    /** The markup of one part, as text; part is below count(size of the chapter). */
    public static String read(BookFolder folder, String path, int part, int count) throws IOException {
        if (count <= 1) {
            byte[] bytes = folder.read(path, (int) WHOLE_BYTES);
            return bytes == null ? "" : DocumentCharset.decode(bytes);
        }
        InputStream in = folder.open(path);
        if (in == null) {
            return "";
        }
        try {
            byte[] head = readUpTo(in, HEAD_REACH);
            Charset charset = DocumentCharset.detect(head);
            int mark = DocumentCharset.markLength(head);
            long windowStart = (long) part * PART_BYTES;
            byte[] window;
            if (windowStart < head.length) {
                window = Arrays.copyOfRange(head, (int) windowStart, head.length);
                window = concat(window, readUpTo(in, 2 * PART_BYTES - window.length));
            } else {
                skipFully(in, windowStart - head.length);
                window = readUpTo(in, 2 * PART_BYTES);
            }
            int start = part == 0 ? mark : boundary(window, 0);
            int end = part + 1 < count ? boundary(window, PART_BYTES) : window.length;
            end = Math.max(start, Math.min(end, window.length));
            String text = new String(window, start, end - start, charset);
            if (part == 0) {
                return text;
            }
            int headEnd = headEnd(head);
            return new String(head, mark, Math.max(0, headEnd - mark), charset) + text;
        } finally {
            in.close();
        }
    }

    /**
     * Where a part starting at from begins: a block's start tag soon after, else any tag, else a
     * line end or space, else the next character's first byte. The same rule for every part makes
     * each part end where the next begins.
     */
    public static int boundary(byte[] bytes, int from) {
        int reach = Math.min(bytes.length, from + BLOCK_REACH);
        for (int i = from; i < reach; i++) {
            if (bytes[i] == '<' && isBlockTag(bytes, i + 1)) {
                return i;
            }
        }
        int far = Math.min(bytes.length, from + PART_BYTES);
        for (int i = from; i < far; i++) {
            if (bytes[i] == '<' && i + 1 < bytes.length && (isLetter(bytes[i + 1]) || bytes[i + 1] == '/')) {
                return i;
            }
        }
        for (int i = from; i < far; i++) {
            if (bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == ' ' || bytes[i] == '>') {
                return i;
            }
        }
        int i = from;
        while (i < bytes.length && (bytes[i] & 0xC0) == 0x80) {
            i++;
        }
        return Math.min(i, bytes.length);
    }

    private static boolean isBlockTag(byte[] bytes, int at) {
        for (String tag : BLOCK_TAGS) {
            int end = at + tag.length();
            if (end < bytes.length && new String(bytes, at, tag.length(), Charset.forName("ISO-8859-1"))
                    .toLowerCase(Locale.ROOT).equals(tag) && !isLetter(bytes[end]) && !Character.isDigit(bytes[end])) {
                return true;
            }
        }
        return false;
    }

    private static boolean isLetter(byte b) {
        return b >= 'a' && b <= 'z' || b >= 'A' && b <= 'Z';
    }

    /** The end of the body's start tag within the head; 0 when the head holds none. */
    private static int headEnd(byte[] head) {
        String ascii = new String(head, Charset.forName("ISO-8859-1")).toLowerCase(Locale.ROOT);
        int body = ascii.indexOf("<body");
        int close = body < 0 ? -1 : ascii.indexOf('>', body);
        return close < 0 ? 0 : close + 1;
    }

    private static byte[] readUpTo(InputStream in, int limit) throws IOException {
        byte[] bytes = new byte[Math.max(0, limit)];
        int done = 0;
        for (int count; done < bytes.length && (count = in.read(bytes, done, bytes.length - done)) > 0;) {
            done += count;
        }
        return done == bytes.length ? bytes : Arrays.copyOf(bytes, done);
    }

    private static byte[] concat(byte[] first, byte[] second) {
        byte[] both = Arrays.copyOf(first, first.length + second.length);
        System.arraycopy(second, 0, both, first.length, second.length);
        return both;
    }

    private static void skipFully(InputStream in, long count) throws IOException {
        for (long skipped = 0; skipped < count;) {
            long step = in.skip(count - skipped);
            if (step <= 0) {
                if (in.read() < 0) {
                    return;
                }
                step = 1;
            }
            skipped += step;
        }
    }
}
