package com.marrowfen.dx.check;

import org.jf.dexlib2.analysis.RegisterType;

/** What a register must hold where an instruction reads it, in the verifier's terms. */
enum Expect {
    /** int, boolean, byte, char or short; an untyped constant too. */
    INT,
    /** float, or an untyped constant (the analysis cannot tell a float constant from an int). */
    FLOAT,
    /** A 32-bit value of either kind, for moves and plain array or field stores. */
    SINGLE,
    LONG,
    /** double, or a wide constant (typed long by the analysis). */
    DOUBLE,
    WIDE,
    /** An initialised reference or null. */
    REF,
    /** The object of a field store: a constructor may set its own fields before calling super. */
    STORE_TARGET,
    /** What if-eq(z) and if-ne(z) compare: an int-like value or an initialised reference. */
    INT_OR_REF,
    /** The object a constructor call initialises: never one that is initialised already. */
    UNINIT,
    /** Any reference, initialised or not: only moves and constructor calls may read these. */
    ANY_REF;

    static Expect ofDescriptor(char descriptor) {
        switch (descriptor) {
            case 'F': return FLOAT;
            case 'J': return LONG;
            case 'D': return DOUBLE;
            case 'L': case '[': return REF;
            default: return INT;
        }
    }

    boolean isWide() {
        return this == LONG || this == DOUBLE || this == WIDE;
    }

    /** Whether a register (and for wide values the one after it) holds what this expects. */
    boolean accepts(RegisterType low, RegisterType high) {
        byte c = low.category;
        switch (this) {
            case INT: return isIntLike(c);
            case FLOAT: return isIntLike(c) || c == RegisterType.FLOAT;
            case SINGLE: return isIntLike(c) || c == RegisterType.FLOAT;
            case LONG: return c == RegisterType.LONG_LO && high.category == RegisterType.LONG_HI;
            case DOUBLE: return (c == RegisterType.DOUBLE_LO && high.category == RegisterType.DOUBLE_HI)
                    || (c == RegisterType.LONG_LO && high.category == RegisterType.LONG_HI);
            case WIDE: return LONG.accepts(low, high) || DOUBLE.accepts(low, high);
            case REF: return c == RegisterType.NULL || c == RegisterType.REFERENCE;
            case STORE_TARGET: return REF.accepts(low, high) || c == RegisterType.UNINIT_THIS;
            case UNINIT: return c == RegisterType.UNINIT_REF || c == RegisterType.UNINIT_THIS;
            case INT_OR_REF: return isIntLike(c) || c == RegisterType.REFERENCE;
            default: return REF.accepts(low, high) || c == RegisterType.UNINIT_REF || c == RegisterType.UNINIT_THIS;
        }
    }

    private static boolean isIntLike(byte c) {
        return c >= RegisterType.NULL && c <= RegisterType.INTEGER;
    }
}
