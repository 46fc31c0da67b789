package com.marrowfen.tool;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * The reader app's package config: key=value lines in the desktop program's list format. Bytes are
 * kept as they are (Latin-1 maps each byte to one char), names match without regard to case, the
 * first matching line wins, and lines are written back with CR LF.
 */
final class PackageConfig {
    private final List<String> lines = new ArrayList<String>();

    static PackageConfig load(Path file) throws IOException {
        PackageConfig config = new PackageConfig();
        if (!Files.exists(file)) {
            return config;
        }
        String text = new String(Files.readAllBytes(file), StandardCharsets.ISO_8859_1);
        int nul = text.indexOf('\0');
        if (nul >= 0) {
            text = text.substring(0, nul);
        }
        int start = 0;
        while (start < text.length()) {
            int end = start;
            while (end < text.length() && text.charAt(end) != '\r' && text.charAt(end) != '\n') {
                end++;
            }
            config.lines.add(text.substring(start, end));
            start = text.startsWith("\r\n", end) ? end + 2 : end + 1;
        }
        return config;
    }

    /** Replaces the first line of that name in place, or appends one; an empty value removes it. */
    void setValue(String name, String value) {
        for (int i = 0; i < lines.size(); i++) {
            String line = lines.get(i);
            int equals = line.indexOf('=');
            if (equals >= 0 && line.substring(0, equals).equalsIgnoreCase(name)) {
                if (value.isEmpty()) {
                    lines.remove(i);
                } else {
                    lines.set(i, name + "=" + value);
                }
                return;
            }
        }
        if (!value.isEmpty()) {
            lines.add(name + "=" + value);
        }
    }

    void saveTo(FileChannel out) throws IOException {
        StringBuilder text = new StringBuilder();
        for (String line : lines) {
            text.append(line).append("\r\n");
        }
        ByteBuffer bytes = ByteBuffer.wrap(text.toString().getBytes(StandardCharsets.ISO_8859_1));
        while (bytes.hasRemaining()) {
            out.write(bytes);
        }
    }
}
