package com.marrowfen.dx;

import org.jf.dexlib2.Opcode;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.analysis.BasicValue;

/** The register class of a JVM value: Dalvik keeps each class in registers of its own. */
enum Kind {
    INT(1, Opcode.MOVE, Opcode.MOVE_FROM16, Opcode.MOVE_16),
    FLOAT(1, Opcode.MOVE, Opcode.MOVE_FROM16, Opcode.MOVE_16),
    LONG(2, Opcode.MOVE_WIDE, Opcode.MOVE_WIDE_FROM16, Opcode.MOVE_WIDE_16),
    DOUBLE(2, Opcode.MOVE_WIDE, Opcode.MOVE_WIDE_FROM16, Opcode.MOVE_WIDE_16),
    REF(1, Opcode.MOVE_OBJECT, Opcode.MOVE_OBJECT_FROM16, Opcode.MOVE_OBJECT_16);

    final int words;
    final Opcode move4;
    final Opcode move8;
    final Opcode move16;

    Kind(int words, Opcode move4, Opcode move8, Opcode move16) {
        this.words = words;
        this.move4 = move4;
        this.move8 = move8;
        this.move16 = move16;
    }

    /** The kind of an analysed value, or null for an unusable slot (top, uninitialised local). */
    static Kind of(BasicValue value) {
        if (value == null || value.getType() == null) {
            return null;
        }
        return of(value.getType());
    }

    static Kind of(Type type) {
        switch (type.getSort()) {
            case Type.BOOLEAN: case Type.BYTE: case Type.CHAR: case Type.SHORT: case Type.INT:
                return INT;
            case Type.FLOAT:
                return FLOAT;
            case Type.LONG:
                return LONG;
            case Type.DOUBLE:
                return DOUBLE;
            case Type.OBJECT: case Type.ARRAY:
                return REF;
            default:
                return null;
        }
    }

    boolean isWide() {
        return words == 2;
    }
}
