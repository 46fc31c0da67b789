package com.marrowfen.mobile.quirel.template.book;

import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.util.ArrayList;
import java.util.List;

/**
 * The package config (config.ini beside the books): key=value lines written by the desktop
 * program. Names match without regard to case and the first matching line wins, as there.
 */
public final class PackageConfig {
    private static final Charset BYTES_AS_CHARS = Charset.forName("ISO-8859-1");

    private final List<String> lines = new ArrayList<String>();

    public static PackageConfig parse(byte[] bytes) {
        PackageConfig config = new PackageConfig();
        if (bytes == null) {
            return config;
        }
        for (String line : new String(bytes, BYTES_AS_CHARS).split("\r\n|\r|\n")) {
            config.lines.add(line);
        }
        return config;
    }

    /** The value of the first line with that name, trimmed; empty text when there is none. */
    public String get(String name) {
        for (String line : lines) {
            int equals = line.indexOf('=');
            if (equals >= 0 && line.substring(0, equals).trim().equalsIgnoreCase(name)) {
                return line.substring(equals + 1).trim();
            }
        }
        return "";
    }

    /**
     * A value that people read (a publisher's name, a policy): the desktop program writes it in
     * UTF-8; a value that is no UTF-8 stays as {@link #get} reads it.
     */
    public String text(String name) {
        String value = get(name);
        try {
            return Charset.forName("UTF-8").newDecoder().onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(value.getBytes(BYTES_AS_CHARS))).toString();
        } catch (CharacterCodingException notUtf8) {
            return value;
        }
    }
}
