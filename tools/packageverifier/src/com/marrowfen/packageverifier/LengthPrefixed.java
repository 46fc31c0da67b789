package com.marrowfen.packageverifier;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/** The signing block's values: little-endian, each record preceded by its length as 32 bits. */
final class LengthPrefixed {
    private LengthPrefixed() {
    }

    /** The next record of `buffer`, which moves past it. */
    static ByteBuffer next(ByteBuffer buffer, String what) throws Refused {
        Refused.unless(buffer.remaining() >= 4, what + " is cut short");
        int length = buffer.getInt();
        Refused.unless(length >= 0 && length <= buffer.remaining(), what + " is longer than what holds it");
        ByteBuffer record = buffer.slice().order(ByteOrder.LITTLE_ENDIAN);
        record.limit(length);
        buffer.position(buffer.position() + length);
        return record;
    }

    static byte[] bytes(ByteBuffer buffer, String what) throws Refused {
        ByteBuffer record = next(buffer, what);
        byte[] bytes = new byte[record.remaining()];
        record.get(bytes);
        return bytes;
    }

    static int int32(ByteBuffer buffer, String what) throws Refused {
        Refused.unless(buffer.remaining() >= 4, what + " is cut short");
        return buffer.getInt();
    }

    /** Refused when `buffer` holds more than was read from it: nothing goes unread. */
    static void requireEnd(ByteBuffer buffer, String what) throws Refused {
        Refused.unless(!buffer.hasRemaining(), what + " holds more than this check knows");
    }
}
