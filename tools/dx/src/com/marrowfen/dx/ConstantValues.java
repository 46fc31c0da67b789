package com.marrowfen.dx;

import org.jf.dexlib2.iface.value.EncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableBooleanEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableByteEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableCharEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableDoubleEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableFloatEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableIntEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableLongEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableShortEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableStringEncodedValue;

/** A static field's ConstantValue as a Dalvik initial value of the field's declared type. */
final class ConstantValues {
    private ConstantValues() {
    }

    static EncodedValue of(String descriptor, Object value) {
        if (value == null) {
            return null;
        }
        switch (descriptor) {
            case "Z": return ImmutableBooleanEncodedValue.forBoolean((Integer) value != 0);
            case "B": return new ImmutableByteEncodedValue((byte) (int) (Integer) value);
            case "C": return new ImmutableCharEncodedValue((char) (int) (Integer) value);
            case "S": return new ImmutableShortEncodedValue((short) (int) (Integer) value);
            case "I": return new ImmutableIntEncodedValue((Integer) value);
            case "J": return new ImmutableLongEncodedValue((Long) value);
            case "F": return new ImmutableFloatEncodedValue((Float) value);
            case "D": return new ImmutableDoubleEncodedValue((Double) value);
            default: return new ImmutableStringEncodedValue((String) value);
        }
    }
}
