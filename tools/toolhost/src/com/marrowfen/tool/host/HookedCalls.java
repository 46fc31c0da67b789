package com.marrowfen.tool.host;

import java.nio.charset.StandardCharsets;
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

    /** The hooked method names as CONSTANT_Utf8 entries (tag 1, two length bytes, the name) appear in a class file. */
    private static final List<byte[]> NAME_CONSTANTS = HOOK_DESCRIPTORS.keySet().stream()
            .map(Call::name).distinct().map(HookedCalls::utf8Constant).toList();

    private HookedCalls() {
    }

    /**
     * Whether the class file has a constant naming a hooked method. Most classes do not, and this
     * scan is far cheaper than parsing them.
     */
    static boolean mayCall(byte[] classFile) {
        for (byte[] constant : NAME_CONSTANTS) {
            if (indexOf(classFile, constant) >= 0) {
                return true;
            }
        }
        return false;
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

    private static byte[] utf8Constant(String name) {
        byte[] text = name.getBytes(StandardCharsets.UTF_8);
        byte[] constant = new byte[3 + text.length];
        constant[0] = 1;
        constant[1] = (byte) (text.length >> 8);
        constant[2] = (byte) text.length;
        System.arraycopy(text, 0, constant, 3, text.length);
        return constant;
    }

    private static int indexOf(byte[] haystack, byte[] needle) {
        byte first = needle[0];
        int last = haystack.length - needle.length;
        for (int i = 0; i <= last; i++) {
            if (haystack[i] == first && matchesAt(haystack, i, needle)) {
                return i;
            }
        }
        return -1;
    }

    private static boolean matchesAt(byte[] haystack, int at, byte[] needle) {
        for (int j = 1; j < needle.length; j++) {
            if (haystack[at + j] != needle[j]) {
                return false;
            }
        }
        return true;
    }
}
