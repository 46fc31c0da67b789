package com.marrowfen.packageverifier;

import java.math.BigInteger;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** One DER element of a v1 signature block: its tag and its contents, read strictly (definite lengths only). */
final class Der {
    static final int INTEGER = 0x02;
    static final int OCTET_STRING = 0x04;
    static final int NULL = 0x05;
    static final int OBJECT_IDENTIFIER = 0x06;
    static final int SEQUENCE = 0x30;
    static final int SET = 0x31;
    /** [0] and [1], constructed: explicit tags and implicit SETs alike. */
    static final int CONTEXT_0 = 0xa0;
    static final int CONTEXT_1 = 0xa1;

    final int tag;
    private final byte[] source;
    private final int headerStart;
    private final int contentStart;
    private final int end;

    private Der(int tag, byte[] source, int headerStart, int contentStart, int end) {
        this.tag = tag;
        this.source = source;
        this.headerStart = headerStart;
        this.contentStart = contentStart;
        this.end = end;
    }

    /** The single element that `bytes` holds, nothing after it. */
    static Der parse(byte[] bytes) throws Refused {
        List<Der> all = elements(bytes, 0, bytes.length);
        Refused.unless(all.size() == 1, "the v1 signature block holds more than one structure");
        return all.get(0);
    }

    /** The elements inside this constructed one. */
    List<Der> children() throws Refused {
        Refused.unless((tag & 0x20) != 0, "the v1 signature block has a plain value where a structure belongs");
        return elements(source, contentStart, end);
    }

    /** The children, which must be `count` in number. */
    List<Der> children(int count, String what) throws Refused {
        List<Der> children = children();
        Refused.unless(children.size() == count, "the v1 signature block's " + what + " is not as expected");
        return children;
    }

    Der expect(int expectedTag, String what) throws Refused {
        Refused.unless(tag == expectedTag, "the v1 signature block's " + what + " is not as expected");
        return this;
    }

    byte[] contents() {
        return Arrays.copyOfRange(source, contentStart, end);
    }

    /** The element with its tag and length, as signed or as a certificate is read. */
    byte[] encoded() {
        return Arrays.copyOfRange(source, headerStart, end);
    }

    BigInteger integer(String what) throws Refused {
        expect(INTEGER, what);
        return new BigInteger(contents());
    }

    /** An object identifier in dotted form. */
    String oid(String what) throws Refused {
        expect(OBJECT_IDENTIFIER, what);
        StringBuilder dotted = new StringBuilder();
        long value = 0;
        for (int i = contentStart; i < end; i++) {
            value = (value << 7) | (source[i] & 0x7f);
            if ((source[i] & 0x80) == 0) {
                if (dotted.length() == 0) {
                    long first = Math.min(value / 40, 2);
                    dotted.append(first).append('.').append(value - first * 40);
                } else {
                    dotted.append('.').append(value);
                }
                value = 0;
            }
        }
        return dotted.toString();
    }

    private static List<Der> elements(byte[] bytes, int from, int to) throws Refused {
        List<Der> elements = new ArrayList<>();
        int at = from;
        while (at < to) {
            int start = at;
            Refused.unless(to - at >= 2, "the v1 signature block is cut short");
            int tag = bytes[at++] & 0xff;
            Refused.unless((tag & 0x1f) != 0x1f, "the v1 signature block has a tag this check does not know");
            int length = bytes[at++] & 0xff;
            if (length >= 0x80) {
                int octets = length & 0x7f;
                Refused.unless(octets >= 1 && octets <= 3 && to - at >= octets, "the v1 signature block has a wrong length");
                length = 0;
                for (int i = 0; i < octets; i++) {
                    length = (length << 8) | (bytes[at++] & 0xff);
                }
            }
            Refused.unless(length <= to - at, "the v1 signature block is cut short");
            elements.add(new Der(tag, bytes, start, at, at + length));
            at += length;
        }
        return elements;
    }
}
