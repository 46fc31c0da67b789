package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.HashMap;
import java.util.Map;
import org.jf.dexlib2.Opcode;

/** Dalvik counterparts of the JVM's typed arithmetic, conversion and comparison opcodes. */
final class OpcodeTables {
    /** A Dalvik operation with the kinds of its result and operands. */
    static final class Operation {
        final Opcode opcode;
        final Kind result;
        final Kind left;
        final Kind right;

        Operation(Opcode opcode, Kind result, Kind left, Kind right) {
            this.opcode = opcode;
            this.result = result;
            this.left = left;
            this.right = right;
        }
    }

    private static final Map<Integer, Operation> BINARY = new HashMap<>();
    private static final Map<Integer, Operation> UNARY = new HashMap<>();

    static {
        binaryFamily(IADD, Kind.INT,
                Opcode.ADD_INT, Opcode.SUB_INT, Opcode.MUL_INT, Opcode.DIV_INT, Opcode.REM_INT);
        binaryFamily(LADD, Kind.LONG,
                Opcode.ADD_LONG, Opcode.SUB_LONG, Opcode.MUL_LONG, Opcode.DIV_LONG, Opcode.REM_LONG);
        binaryFamily(FADD, Kind.FLOAT,
                Opcode.ADD_FLOAT, Opcode.SUB_FLOAT, Opcode.MUL_FLOAT, Opcode.DIV_FLOAT, Opcode.REM_FLOAT);
        binaryFamily(DADD, Kind.DOUBLE,
                Opcode.ADD_DOUBLE, Opcode.SUB_DOUBLE, Opcode.MUL_DOUBLE, Opcode.DIV_DOUBLE, Opcode.REM_DOUBLE);
        binary(ISHL, Opcode.SHL_INT, Kind.INT, Kind.INT, Kind.INT);
        binary(LSHL, Opcode.SHL_LONG, Kind.LONG, Kind.LONG, Kind.INT);
        binary(ISHR, Opcode.SHR_INT, Kind.INT, Kind.INT, Kind.INT);
        binary(LSHR, Opcode.SHR_LONG, Kind.LONG, Kind.LONG, Kind.INT);
        binary(IUSHR, Opcode.USHR_INT, Kind.INT, Kind.INT, Kind.INT);
        binary(LUSHR, Opcode.USHR_LONG, Kind.LONG, Kind.LONG, Kind.INT);
        binary(IAND, Opcode.AND_INT, Kind.INT, Kind.INT, Kind.INT);
        binary(LAND, Opcode.AND_LONG, Kind.LONG, Kind.LONG, Kind.LONG);
        binary(IOR, Opcode.OR_INT, Kind.INT, Kind.INT, Kind.INT);
        binary(LOR, Opcode.OR_LONG, Kind.LONG, Kind.LONG, Kind.LONG);
        binary(IXOR, Opcode.XOR_INT, Kind.INT, Kind.INT, Kind.INT);
        binary(LXOR, Opcode.XOR_LONG, Kind.LONG, Kind.LONG, Kind.LONG);
        binary(LCMP, Opcode.CMP_LONG, Kind.INT, Kind.LONG, Kind.LONG);
        binary(FCMPL, Opcode.CMPL_FLOAT, Kind.INT, Kind.FLOAT, Kind.FLOAT);
        binary(FCMPG, Opcode.CMPG_FLOAT, Kind.INT, Kind.FLOAT, Kind.FLOAT);
        binary(DCMPL, Opcode.CMPL_DOUBLE, Kind.INT, Kind.DOUBLE, Kind.DOUBLE);
        binary(DCMPG, Opcode.CMPG_DOUBLE, Kind.INT, Kind.DOUBLE, Kind.DOUBLE);

        unary(INEG, Opcode.NEG_INT, Kind.INT, Kind.INT);
        unary(LNEG, Opcode.NEG_LONG, Kind.LONG, Kind.LONG);
        unary(FNEG, Opcode.NEG_FLOAT, Kind.FLOAT, Kind.FLOAT);
        unary(DNEG, Opcode.NEG_DOUBLE, Kind.DOUBLE, Kind.DOUBLE);
        unary(I2L, Opcode.INT_TO_LONG, Kind.LONG, Kind.INT);
        unary(I2F, Opcode.INT_TO_FLOAT, Kind.FLOAT, Kind.INT);
        unary(I2D, Opcode.INT_TO_DOUBLE, Kind.DOUBLE, Kind.INT);
        unary(L2I, Opcode.LONG_TO_INT, Kind.INT, Kind.LONG);
        unary(L2F, Opcode.LONG_TO_FLOAT, Kind.FLOAT, Kind.LONG);
        unary(L2D, Opcode.LONG_TO_DOUBLE, Kind.DOUBLE, Kind.LONG);
        unary(F2I, Opcode.FLOAT_TO_INT, Kind.INT, Kind.FLOAT);
        unary(F2L, Opcode.FLOAT_TO_LONG, Kind.LONG, Kind.FLOAT);
        unary(F2D, Opcode.FLOAT_TO_DOUBLE, Kind.DOUBLE, Kind.FLOAT);
        unary(D2I, Opcode.DOUBLE_TO_INT, Kind.INT, Kind.DOUBLE);
        unary(D2L, Opcode.DOUBLE_TO_LONG, Kind.LONG, Kind.DOUBLE);
        unary(D2F, Opcode.DOUBLE_TO_FLOAT, Kind.FLOAT, Kind.DOUBLE);
        unary(I2B, Opcode.INT_TO_BYTE, Kind.INT, Kind.INT);
        unary(I2C, Opcode.INT_TO_CHAR, Kind.INT, Kind.INT);
        unary(I2S, Opcode.INT_TO_SHORT, Kind.INT, Kind.INT);
    }

    private OpcodeTables() {
    }

    /** Five JVM opcodes in a row (add, sub, mul, div, rem) are four apart for each type. */
    private static void binaryFamily(int first, Kind kind, Opcode... opcodes) {
        for (int i = 0; i < opcodes.length; i++) {
            binary(first + 4 * i, opcodes[i], kind, kind, kind);
        }
    }

    private static void binary(int jvmOpcode, Opcode opcode, Kind result, Kind left, Kind right) {
        BINARY.put(jvmOpcode, new Operation(opcode, result, left, right));
    }

    private static void unary(int jvmOpcode, Opcode opcode, Kind result, Kind operand) {
        UNARY.put(jvmOpcode, new Operation(opcode, result, operand, null));
    }

    static Operation binary(int jvmOpcode) {
        return BINARY.get(jvmOpcode);
    }

    static Operation unary(int jvmOpcode) {
        return UNARY.get(jvmOpcode);
    }

    /** The get/put variant of a field or array access for a value of this descriptor. */
    static Opcode access(char descriptor, Opcode plain, Opcode wide, Opcode object,
                         Opcode bool, Opcode oneByte, Opcode character, Opcode shortInt) {
        switch (descriptor) {
            case 'Z': return bool;
            case 'B': return oneByte;
            case 'C': return character;
            case 'S': return shortInt;
            case 'J': case 'D': return wide;
            case 'L': case '[': return object;
            default: return plain;
        }
    }

    static Opcode instanceGet(char descriptor) {
        return access(descriptor, Opcode.IGET, Opcode.IGET_WIDE, Opcode.IGET_OBJECT, Opcode.IGET_BOOLEAN,
                Opcode.IGET_BYTE, Opcode.IGET_CHAR, Opcode.IGET_SHORT);
    }

    static Opcode instancePut(char descriptor) {
        return access(descriptor, Opcode.IPUT, Opcode.IPUT_WIDE, Opcode.IPUT_OBJECT, Opcode.IPUT_BOOLEAN,
                Opcode.IPUT_BYTE, Opcode.IPUT_CHAR, Opcode.IPUT_SHORT);
    }

    static Opcode staticGet(char descriptor) {
        return access(descriptor, Opcode.SGET, Opcode.SGET_WIDE, Opcode.SGET_OBJECT, Opcode.SGET_BOOLEAN,
                Opcode.SGET_BYTE, Opcode.SGET_CHAR, Opcode.SGET_SHORT);
    }

    static Opcode staticPut(char descriptor) {
        return access(descriptor, Opcode.SPUT, Opcode.SPUT_WIDE, Opcode.SPUT_OBJECT, Opcode.SPUT_BOOLEAN,
                Opcode.SPUT_BYTE, Opcode.SPUT_CHAR, Opcode.SPUT_SHORT);
    }

    static Opcode arrayGet(char element) {
        return access(element, Opcode.AGET, Opcode.AGET_WIDE, Opcode.AGET_OBJECT, Opcode.AGET_BOOLEAN,
                Opcode.AGET_BYTE, Opcode.AGET_CHAR, Opcode.AGET_SHORT);
    }

    static Opcode arrayPut(char element) {
        return access(element, Opcode.APUT, Opcode.APUT_WIDE, Opcode.APUT_OBJECT, Opcode.APUT_BOOLEAN,
                Opcode.APUT_BYTE, Opcode.APUT_CHAR, Opcode.APUT_SHORT);
    }
}
