package com.marrowfen.dx;

import org.objectweb.asm.Opcodes;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.analysis.AnalyzerException;
import org.objectweb.asm.tree.analysis.BasicInterpreter;
import org.objectweb.asm.tree.analysis.BasicValue;

/**
 * The basic value analysis, but keeping exact array types and the null constant apart, so
 * that byte and boolean array accesses become the Dalvik instruction of the array's type.
 */
final class ArrayTypeInterpreter extends BasicInterpreter {
    private static final BasicValue NULL_VALUE = new BasicValue(Type.getObjectType("null"));

    ArrayTypeInterpreter() {
        super(Opcodes.ASM9);
    }

    @Override
    public BasicValue newValue(Type type) {
        if (type != null && type.getSort() == Type.ARRAY) {
            return new BasicValue(type);
        }
        return super.newValue(type);
    }

    @Override
    public BasicValue newOperation(AbstractInsnNode insn) throws AnalyzerException {
        if (insn.getOpcode() == Opcodes.ACONST_NULL) {
            return NULL_VALUE;
        }
        return super.newOperation(insn);
    }

    @Override
    public BasicValue binaryOperation(AbstractInsnNode insn, BasicValue array, BasicValue index)
            throws AnalyzerException {
        if (insn.getOpcode() == Opcodes.AALOAD && isArray(array)) {
            return newValue(Type.getType(array.getType().getDescriptor().substring(1)));
        }
        return super.binaryOperation(insn, array, index);
    }

    @Override
    public BasicValue merge(BasicValue a, BasicValue b) {
        if (a.equals(b)) {
            return a;
        }
        if (a.isReference() && b.isReference()) {
            if (a == NULL_VALUE) {
                return b;
            }
            if (b == NULL_VALUE) {
                return a;
            }
            return BasicValue.REFERENCE_VALUE;
        }
        return super.merge(a, b);
    }

    static boolean isArray(BasicValue value) {
        return value != null && value.getType() != null && value.getType().getSort() == Type.ARRAY;
    }

    /** True when the value is known to be a boolean array (not a byte array). */
    static boolean isBooleanArray(BasicValue value) {
        return isArray(value) && value.getType().getDescriptor().equals("[Z");
    }
}
