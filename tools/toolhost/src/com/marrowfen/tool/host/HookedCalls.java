package com.marrowfen.tool.host;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import org.objectweb.asm.ClassReader;
import org.objectweb.asm.ClassVisitor;
import org.objectweb.asm.ClassWriter;
import org.objectweb.asm.Handle;
import org.objectweb.asm.MethodVisitor;
import org.objectweb.asm.Opcodes;

/**
 * Points a step's calls of the JVM-wide exit, halt, getenv and system class loader at StepHooks,
 * in plain calls and in method handles (method references). Each replacement has the same stack
 * effect and length as the call it replaces, so no frame or offset changes.
 */
final class HookedCalls {
    private static final String HOOKS = StepHooks.class.getName().replace('.', '/');

    private static final int UTF8 = 1;
    private static final int LONG = 5;
    private static final int DOUBLE = 6;
    /** Bytes each other kind of constant takes, tag included, by tag; 0 for tags that do not exist. */
    private static final int[] CONSTANT_SIZES = {0, 0, 0, 5, 5, 0, 0, 3, 3, 5, 5, 5, 5, 0, 0, 4, 3, 5, 5, 3, 3};

    private record Call(int opcode, String owner, String name, String descriptor) {
    }

    private static final Map<Call, String> HOOK_DESCRIPTORS = Map.of(
            new Call(Opcodes.INVOKESTATIC, "java/lang/System", "exit", "(I)V"), "(I)V",
            new Call(Opcodes.INVOKEVIRTUAL, "java/lang/Runtime", "exit", "(I)V"), "(Ljava/lang/Runtime;I)V",
            new Call(Opcodes.INVOKEVIRTUAL, "java/lang/Runtime", "halt", "(I)V"), "(Ljava/lang/Runtime;I)V",
            new Call(Opcodes.INVOKESTATIC, "java/lang/System", "getenv", "(Ljava/lang/String;)Ljava/lang/String;"),
            "(Ljava/lang/String;)Ljava/lang/String;",
            new Call(Opcodes.INVOKESTATIC, "java/lang/System", "getenv", "()Ljava/util/Map;"), "()Ljava/util/Map;",
            new Call(Opcodes.INVOKESTATIC, "java/lang/ClassLoader", "getSystemClassLoader", "()Ljava/lang/ClassLoader;"),
            "()Ljava/lang/ClassLoader;",
            new Call(Opcodes.INVOKESTATIC, "java/lang/ClassLoader", "getSystemResource", "(Ljava/lang/String;)Ljava/net/URL;"),
            "(Ljava/lang/String;)Ljava/net/URL;",
            new Call(Opcodes.INVOKESTATIC, "java/lang/ClassLoader", "getSystemResourceAsStream",
                    "(Ljava/lang/String;)Ljava/io/InputStream;"), "(Ljava/lang/String;)Ljava/io/InputStream;",
            new Call(Opcodes.INVOKESTATIC, "java/lang/ClassLoader", "getSystemResources",
                    "(Ljava/lang/String;)Ljava/util/Enumeration;"), "(Ljava/lang/String;)Ljava/util/Enumeration;");

    private static final List<byte[]> HOOKED_NAMES = HOOK_DESCRIPTORS.keySet().stream()
            .map(Call::name).distinct().map(name -> name.getBytes(StandardCharsets.UTF_8)).toList();

    private HookedCalls() {
    }

    /**
     * Whether the class file's constant pool names a hooked method. Most classes name none, and
     * walking the constant pool is far cheaper than parsing the class; a constant pool this walk
     * does not understand counts as naming one, so that ASM gets to judge the class.
     */
    static boolean mayCall(byte[] classFile) {
        try {
            int count = readUnsignedShort(classFile, 8);
            int at = 10;
            for (int index = 1; index < count; index++) {
                int tag = classFile[at];
                if (tag == UTF8) {
                    int length = readUnsignedShort(classFile, at + 1);
                    if (isHookedName(classFile, at + 3, length)) {
                        return true;
                    }
                    at += 3 + length;
                } else if (tag == LONG || tag == DOUBLE) {
                    at += 9;
                    index++;
                } else if (tag < CONSTANT_SIZES.length && CONSTANT_SIZES[tag] > 0) {
                    at += CONSTANT_SIZES[tag];
                } else {
                    return true;
                }
            }
            return false;
        } catch (ArrayIndexOutOfBoundsException e) {
            return true;
        }
    }

    /** The class with its hooked calls replaced, or null when it has none. */
    static byte[] rewrite(byte[] classFile) {
        ClassReader reader = new ClassReader(classFile);
        ClassWriter writer = new ClassWriter(reader, 0);
        Rewriter rewriter = new Rewriter(writer);
        reader.accept(rewriter, 0);
        return rewriter.changed ? writer.toByteArray() : null;
    }

    private static final class Rewriter extends ClassVisitor {
        boolean changed;

        Rewriter(ClassVisitor next) {
            super(Opcodes.ASM9, next);
        }

        @Override
        public MethodVisitor visitMethod(int access, String name, String descriptor, String signature, String[] exceptions) {
            return new MethodVisitor(Opcodes.ASM9, super.visitMethod(access, name, descriptor, signature, exceptions)) {
                @Override
                public void visitMethodInsn(int opcode, String owner, String method, String methodDescriptor, boolean isInterface) {
                    String hook = HOOK_DESCRIPTORS.get(new Call(opcode, owner, method, methodDescriptor));
                    if (hook != null && !isInterface) {
                        changed = true;
                        super.visitMethodInsn(Opcodes.INVOKESTATIC, HOOKS, method, hook, false);
                    } else {
                        super.visitMethodInsn(opcode, owner, method, methodDescriptor, isInterface);
                    }
                }

                @Override
                public void visitInvokeDynamicInsn(String method, String methodDescriptor, Handle bootstrap, Object... arguments) {
                    Object[] hooked = arguments.clone();
                    for (int i = 0; i < hooked.length; i++) {
                        hooked[i] = hooked(hooked[i]);
                    }
                    super.visitInvokeDynamicInsn(method, methodDescriptor, bootstrap, hooked);
                }

                @Override
                public void visitLdcInsn(Object value) {
                    super.visitLdcInsn(hooked(value));
                }
            };
        }

        private Object hooked(Object constant) {
            if (!(constant instanceof Handle handle)) {
                return constant;
            }
            int opcode = switch (handle.getTag()) {
                case Opcodes.H_INVOKESTATIC -> Opcodes.INVOKESTATIC;
                case Opcodes.H_INVOKEVIRTUAL -> Opcodes.INVOKEVIRTUAL;
                default -> -1;
            };
            String hook = HOOK_DESCRIPTORS.get(new Call(opcode, handle.getOwner(), handle.getName(), handle.getDesc()));
            if (hook == null || handle.isInterface()) {
                return constant;
            }
            changed = true;
            return new Handle(Opcodes.H_INVOKESTATIC, HOOKS, handle.getName(), hook, false);
        }
    }

    private static boolean isHookedName(byte[] classFile, int at, int length) {
        for (byte[] name : HOOKED_NAMES) {
            if (name.length == length && Arrays.equals(classFile, at, at + length, name, 0, length)) {
                return true;
            }
        }
        return false;
    }

    private static int readUnsignedShort(byte[] bytes, int at) {
        return (bytes[at] & 0xFF) << 8 | bytes[at + 1] & 0xFF;
    }
}
