package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import org.objectweb.asm.Type;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.InsnNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.TypeInsnNode;

/**
 * The conversions the JVM's LambdaMetafactory applies between a functional interface method's
 * types and its implementation's: primitive widening, boxing, unboxing and reference casts.
 */
final class TypeConversions {
    private TypeConversions() {
    }

    /** Appends code that turns a value of type {@code from} on the stack into one of type {@code to}. */
    static void convert(InsnList code, Type from, Type to) {
        if (from.equals(to)) {
            return;
        }
        if (to.getSort() == Type.VOID) {
            discard(code, from);
        } else if (isPrimitive(from) && isPrimitive(to)) {
            widen(code, from, to);
        } else if (isPrimitive(from)) {
            box(code, from);
        } else if (isPrimitive(to)) {
            unbox(code, from, to);
        } else if (!to.getInternalName().equals("java/lang/Object")) {
            code.add(new TypeInsnNode(CHECKCAST, to.getInternalName()));
        }
    }

    static boolean isPrimitive(Type type) {
        return type.getSort() >= Type.BOOLEAN && type.getSort() <= Type.DOUBLE;
    }

    static void discard(InsnList code, Type type) {
        if (type.getSize() == 2) {
            code.add(new InsnNode(POP2));
        } else if (type.getSize() == 1) {
            code.add(new InsnNode(POP));
        }
    }

    static void box(InsnList code, Type primitive) {
        String wrapper = Boxes.boxOf(primitive.getDescriptor().charAt(0));
        code.add(new MethodInsnNode(INVOKESTATIC, wrapper, "valueOf",
                "(" + primitive.getDescriptor() + ")L" + wrapper + ";", false));
    }

    private static void unbox(InsnList code, Type from, Type to) {
        Type primitive = primitiveOf(from.getInternalName());
        if (primitive != null) {
            code.add(new MethodInsnNode(INVOKEVIRTUAL, from.getInternalName(), primitive.getClassName() + "Value",
                    "()" + primitive.getDescriptor(), false));
            widen(code, primitive, to);
            return;
        }
        String owner = to.getSort() == Type.BOOLEAN ? "java/lang/Boolean"
                : to.getSort() == Type.CHAR ? "java/lang/Character" : "java/lang/Number";
        code.add(new TypeInsnNode(CHECKCAST, owner));
        code.add(new MethodInsnNode(INVOKEVIRTUAL, owner, to.getClassName() + "Value", "()" + to.getDescriptor(),
                false));
    }

    /** The primitive type a wrapper class holds, or null for any other class. */
    static Type primitiveOf(String internalName) {
        for (Type type : new Type[] {Type.BOOLEAN_TYPE, Type.CHAR_TYPE, Type.BYTE_TYPE, Type.SHORT_TYPE,
                Type.INT_TYPE, Type.LONG_TYPE, Type.FLOAT_TYPE, Type.DOUBLE_TYPE}) {
            if (Boxes.boxOf(type.getDescriptor().charAt(0)).equals(internalName)) {
                return type;
            }
        }
        return null;
    }

    private static void widen(InsnList code, Type from, Type to) {
        int source = stackSort(from);
        int target = stackSort(to);
        if (source == target) {
            return;
        }
        int opcode;
        if (source == Type.INT) {
            opcode = target == Type.LONG ? I2L : target == Type.FLOAT ? I2F : I2D;
        } else if (source == Type.LONG) {
            opcode = target == Type.FLOAT ? L2F : L2D;
        } else {
            opcode = F2D;
        }
        code.add(new InsnNode(opcode));
    }

    private static int stackSort(Type type) {
        int sort = type.getSort();
        return sort <= Type.INT ? Type.INT : sort;
    }
}
