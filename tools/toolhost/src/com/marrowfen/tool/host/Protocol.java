package com.marrowfen.tool.host;

import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The pipe to the desktop program. Requests: {@code run <A> <E>\n} and then 1 + A + E items, each
 * {@code <length>\n} and that many bytes. Replies: {@code ready\n} once, then per request
 * {@code exit <status> <length>\n} or {@code cannot <length>\n}, followed by that many bytes.
 */
final class Protocol {
    private static final int LONGEST_LINE = 64;
    private static final int MOST_ITEMS = 1 << 20;

    private final InputStream in;
    private final OutputStream out;

    Protocol(InputStream in, OutputStream out) {
        this.in = in;
        this.out = out;
    }

    void ready() throws IOException {
        out.write("ready\n".getBytes(StandardCharsets.US_ASCII));
        out.flush();
    }

    /** The next request, or null when the input ends between requests. */
    Request read() throws IOException {
        String line = readLine();
        if (line == null) {
            return null;
        }
        String[] words = line.split(" ", -1);
        if (words.length != 3 || !words[0].equals("run")) {
            // The line itself is not repeated: out of step, it could be part of an environment value.
            throw new IOException("malformed request line");
        }
        int argumentCount = number(words[1], MOST_ITEMS);
        int environmentCount = number(words[2], MOST_ITEMS);
        byte[] program = readItem();
        return new Request(program, readItems(argumentCount), readItems(environmentCount));
    }

    void exit(int status, byte[] output) throws IOException {
        reply("exit " + status + " " + output.length + "\n", output);
    }

    void cannot(String reason) throws IOException {
        byte[] text = reason.getBytes(StandardCharsets.UTF_8);
        reply("cannot " + text.length + "\n", text);
    }

    private void reply(String header, byte[] body) throws IOException {
        out.write(header.getBytes(StandardCharsets.US_ASCII));
        out.write(body);
        out.flush();
    }

    private List<byte[]> readItems(int count) throws IOException {
        List<byte[]> items = new ArrayList<>(count);
        for (int i = 0; i < count; i++) {
            items.add(readItem());
        }
        return items;
    }

    private byte[] readItem() throws IOException {
        String line = readLine();
        if (line == null) {
            throw new EOFException("input ended inside a request");
        }
        int length = number(line, Integer.MAX_VALUE - 8);
        byte[] bytes = in.readNBytes(length);
        if (bytes.length != length) {
            throw new EOFException("input ended inside a request");
        }
        return bytes;
    }

    /** A line without its newline; null at end of input before any byte of it. */
    private String readLine() throws IOException {
        StringBuilder line = new StringBuilder();
        for (int c = in.read(); c != '\n'; c = in.read()) {
            if (c < 0) {
                if (line.length() == 0) {
                    return null;
                }
                throw new EOFException("input ended inside a request");
            }
            if (line.length() == LONGEST_LINE) {
                throw new IOException("request line too long");
            }
            line.append((char) c);
        }
        return line.toString();
    }

    private static int number(String text, int most) throws IOException {
        if (!text.matches("[0-9]{1,10}") || Long.parseLong(text) > most) {
            throw new IOException("malformed count or length in a request");
        }
        return Integer.parseInt(text);
    }
}
