package com.marrowfen.packageverifier;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.HashMap;
import java.util.Map;

/**
 * The APK Signing Block right before the central directory: its ID-value pairs, of which only the
 * v2 and v3 signatures and the padding that rounds the block to whole pages are understood. Any
 * other pair (a newer scheme, a source stamp) is refused, since this check could not vouch for it.
 */
final class SigningBlock {
    static final int V2 = 0x7109871a;
    static final int V3 = 0xf05368c0;
    private static final int PADDING = 0x42726577;
    private static final byte[] MAGIC = "APK Sig Block 42".getBytes(StandardCharsets.US_ASCII);
    /** The block's size field, then the magic, end it. */
    private static final int FOOTER = 8 + 16;

    final long start;
    private final Map<Integer, ByteBuffer> values;

    private SigningBlock(long start, Map<Integer, ByteBuffer> values) {
        this.start = start;
        this.values = values;
    }

    static SigningBlock read(PackageBytes bytes, ZipLayout zip) throws Refused {
        long end = zip.directoryOffset;
        Refused.unless(end >= FOOTER + 8, "the package is not signed with the v2 and v3 schemes: it has no signing block");
        ByteBuffer footer = bytes.read(end - FOOTER, FOOTER);
        byte[] magic = new byte[MAGIC.length];
        footer.position(8);
        footer.get(magic);
        Refused.unless(Arrays.equals(magic, MAGIC),
                "the package is not signed with the v2 and v3 schemes: it has no signing block");
        long size = footer.getLong(0);
        Refused.unless(size >= FOOTER && size <= Integer.MAX_VALUE - 8 && size + 8 <= end, "the signing block's size is wrong");
        long start = end - size - 8;
        ByteBuffer block = bytes.read(start, (int) (size + 8));
        Refused.unless(block.getLong(0) == size, "the signing block's two sizes differ");
        block.position(8).limit(block.capacity() - FOOTER);
        Map<Integer, ByteBuffer> values = new HashMap<>();
        while (block.hasRemaining()) {
            Refused.unless(block.remaining() >= 12, "the signing block ends inside a pair");
            long length = block.getLong();
            Refused.unless(length >= 4 && length <= block.remaining(), "a pair of the signing block has a wrong length");
            int id = block.getInt();
            ByteBuffer value = block.slice().order(ByteOrder.LITTLE_ENDIAN);
            value.limit((int) length - 4);
            block.position(block.position() + (int) length - 4);
            Refused.unless(id == V2 || id == V3 || id == PADDING,
                    String.format("the signing block holds a section this check does not know (ID 0x%08x)", id));
            Refused.unless(values.put(id, value) == null, String.format("the signing block holds section 0x%08x twice", id));
        }
        zip.requirePaddingOnlyBefore(bytes, start);
        return new SigningBlock(start, values);
    }

    /** The value of the v2 or v3 signature; refused when the block lacks it. */
    ByteBuffer scheme(int id, String name) throws Refused {
        ByteBuffer value = values.get(id);
        Refused.unless(value != null, "the package has no " + name + " signature");
        return value.duplicate().order(ByteOrder.LITTLE_ENDIAN);
    }
}
