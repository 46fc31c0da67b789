package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

/** JVM access flags as Dalvik defines them; ASM's own pseudo flags are dropped. */
final class AccessFlags {
    static final int DEX_CONSTRUCTOR = 0x10000;
    static final int DEX_DECLARED_SYNCHRONIZED = 0x20000;

    private static final int CLASS_FLAGS = ACC_PUBLIC | ACC_FINAL | ACC_INTERFACE | ACC_ABSTRACT
            | ACC_SYNTHETIC | ACC_ANNOTATION | ACC_ENUM;
    private static final int FIELD_FLAGS = ACC_PUBLIC | ACC_PRIVATE | ACC_PROTECTED | ACC_STATIC | ACC_FINAL
            | ACC_VOLATILE | ACC_TRANSIENT | ACC_SYNTHETIC | ACC_ENUM;
    private static final int METHOD_FLAGS = ACC_PUBLIC | ACC_PRIVATE | ACC_PROTECTED | ACC_STATIC | ACC_FINAL
            | ACC_BRIDGE | ACC_VARARGS | ACC_NATIVE | ACC_ABSTRACT | ACC_STRICT | ACC_SYNTHETIC;

    private AccessFlags() {
    }

    /** Class-level flags; nesting flags such as private or static belong to inner-class metadata. */
    static int ofClass(int access) {
        return access & CLASS_FLAGS;
    }

    static int ofField(int access) {
        return access & FIELD_FLAGS;
    }

    /**
     * Constructors carry Dalvik's constructor flag. Dalvik only honours "synchronized" on
     * native methods; other synchronized methods lock explicitly in their code and keep
     * the declared-synchronized marker.
     */
    static int ofMethod(String name, int access) {
        int flags = access & METHOD_FLAGS;
        if (name.equals("<init>") || name.equals("<clinit>")) {
            flags |= DEX_CONSTRUCTOR;
        }
        if ((access & ACC_SYNCHRONIZED) != 0) {
            flags |= (access & ACC_NATIVE) != 0 ? ACC_SYNCHRONIZED : DEX_DECLARED_SYNCHRONIZED;
        }
        return flags;
    }
}
