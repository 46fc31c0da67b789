package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import org.objectweb.asm.Type;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.InsnNode;
import org.objectweb.asm.tree.LdcInsnNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.TypeInsnNode;

/**
 * StringBuilder code that gives the text String.valueOf gives for each value, as the JVM's string
 * concatenation and record toString do (a char[] too is appended as an object, not as its chars).
 */
final class StringBuilding {
    static final String BUILDER = "java/lang/StringBuilder";

    private StringBuilding() {
    }

    static void create(InsnList code) {
        code.add(new TypeInsnNode(NEW, BUILDER));
        code.add(new InsnNode(DUP));
        code.add(new MethodInsnNode(INVOKESPECIAL, BUILDER, "<init>", "()V", false));
    }

    static void appendText(InsnList code, String text) {
        if (!text.isEmpty()) {
            code.add(new LdcInsnNode(text));
            append(code, Type.getType(String.class));
        }
    }

    /** Appends the value of this type that is on the stack above the builder. */
    static void append(InsnList code, Type type) {
        code.add(new MethodInsnNode(INVOKEVIRTUAL, BUILDER, "append", "(" + appendedAs(type) + ")L" + BUILDER + ";",
                false));
    }

    static void finish(InsnList code) {
        code.add(new MethodInsnNode(INVOKEVIRTUAL, BUILDER, "toString", "()Ljava/lang/String;", false));
    }

    private static String appendedAs(Type type) {
        switch (type.getSort()) {
            case Type.BOOLEAN: return "Z";
            case Type.CHAR: return "C";
            case Type.BYTE: case Type.SHORT: case Type.INT: return "I";
            case Type.LONG: return "J";
            case Type.FLOAT: return "F";
            case Type.DOUBLE: return "D";
            default:
                return type.getDescriptor().equals("Ljava/lang/String;") ? "Ljava/lang/String;" : "Ljava/lang/Object;";
        }
    }
}
