package com.marrowfen.packageverifier;

import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * One section of a JAR manifest or signature file: its attributes, and its bytes as they stand
 * (the blank line that ends it included), which is what the signature file's digests cover.
 */
final class ManifestSection {
    final byte[] bytes;
    final Map<String, String> attributes;

    private ManifestSection(byte[] bytes, Map<String, String> attributes) {
        this.bytes = bytes;
        this.attributes = attributes;
    }

    String name() {
        return attributes.get("Name");
    }

    /** The sections of `file`, the main section first; lines end with CR LF, LF or CR. */
    static List<ManifestSection> parse(byte[] file, String fileName) throws Refused {
        List<ManifestSection> sections = new ArrayList<>();
        Map<String, String> attributes = new LinkedHashMap<>();
        // A long attribute goes on over lines that start with a space, which may split a character.
        ByteArrayOutputStream attribute = new ByteArrayOutputStream();
        int sectionStart = 0;
        int at = 0;
        while (at < file.length) {
            int lineEnd = at;
            while (lineEnd < file.length && file[lineEnd] != '\r' && file[lineEnd] != '\n') {
                lineEnd++;
            }
            int next = lineEnd;
            if (next < file.length && file[next] == '\r') {
                next++;
            }
            if (next < file.length && file[next] == '\n') {
                next++;
            }
            if (lineEnd > at && file[at] == ' ') {
                Refused.unless(attribute.size() > 0, fileName + " continues a line that is not there");
                attribute.write(file, at + 1, lineEnd - at - 1);
            } else {
                add(attribute, attributes, fileName);
                if (lineEnd == at) {
                    sections.add(new ManifestSection(Arrays.copyOfRange(file, sectionStart, next), attributes));
                    attributes = new LinkedHashMap<>();
                    sectionStart = next;
                } else {
                    attribute.write(file, at, lineEnd - at);
                }
            }
            at = next;
        }
        add(attribute, attributes, fileName);
        Refused.unless(attributes.isEmpty(), fileName + " does not end with a blank line");
        Refused.unless(!sections.isEmpty(), fileName + " is empty");
        return sections;
    }

    /** Moves the attribute line gathered so far, if any, into `attributes`. */
    private static void add(ByteArrayOutputStream line, Map<String, String> attributes, String fileName) throws Refused {
        if (line.size() == 0) {
            return;
        }
        String text = new String(line.toByteArray(), StandardCharsets.UTF_8);
        line.reset();
        int colon = text.indexOf(": ");
        Refused.unless(colon > 0, fileName + " has a line that is no attribute: " + text);
        Refused.unless(attributes.put(text.substring(0, colon), text.substring(colon + 2)) == null,
                fileName + " names " + text.substring(0, colon) + " twice in one section");
    }
}
