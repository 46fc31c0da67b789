package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;
import org.objectweb.asm.Handle;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldInsnNode;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.InsnNode;
import org.objectweb.asm.tree.InvokeDynamicInsnNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.TypeInsnNode;

/**
 * Lambdas and method references (LambdaMetafactory.metafactory and altMetafactory, the
 * serializable form included) become classes, as D8 makes them: one class
 * {@code Outer$$ExternalSyntheticLambdaN} per call site, holding the captured values in fields;
 * a lambda that captures nothing is one shared instance. javac's $deserializeLambda$ method,
 * which only the JVM's lambda deserialization calls, is removed as D8 removes it: the lambda
 * classes made here are serializable through their fields.
 */
final class LambdaDesugaring {
    static final String METAFACTORY = "java/lang/invoke/LambdaMetafactory";
    private static final String CLASS_INFIX = "$$ExternalSyntheticLambda";
    private static final int FLAG_SERIALIZABLE = 1;
    private static final int FLAG_MARKERS = 2;
    private static final int FLAG_BRIDGES = 4;

    private LambdaDesugaring() {
    }

    static void apply(ProgramClasses program) {
        for (ClassNode node : program.classes()) {
            removeDeserializeLambda(node);
            int counter = 0;
            for (MethodNode method : node.methods) {
                for (AbstractInsnNode insn = method.instructions.getFirst(), next; insn != null; insn = next) {
                    next = insn.getNext();
                    if (insn instanceof InvokeDynamicInsnNode
                            && ((InvokeDynamicInsnNode) insn).bsm.getOwner().equals(METAFACTORY)) {
                        String name = program.unusedName(node.name + CLASS_INFIX, counter);
                        counter = Integer.parseInt(name.substring(name.lastIndexOf(CLASS_INFIX)
                                + CLASS_INFIX.length())) + 1;
                        LambdaClass lambda = describe(name, (InvokeDynamicInsnNode) insn);
                        program.add(lambda.build());
                        replaceCall(method, (InvokeDynamicInsnNode) insn, lambda);
                        openImplementation(node, lambda.implementation);
                    }
                }
            }
        }
    }

    private static void removeDeserializeLambda(ClassNode node) {
        for (Iterator<MethodNode> it = node.methods.iterator(); it.hasNext(); ) {
            MethodNode method = it.next();
            if (method.name.equals("$deserializeLambda$") && (method.access & ACC_SYNTHETIC) != 0
                    && method.desc.equals("(Ljava/lang/invoke/SerializedLambda;)Ljava/lang/Object;")) {
                it.remove();
            }
        }
    }

    private static LambdaClass describe(String name, InvokeDynamicInsnNode call) {
        Object[] args = call.bsmArgs;
        List<String> interfaces = new ArrayList<>();
        interfaces.add(Type.getReturnType(call.desc).getInternalName());
        List<Type> methodTypes = new ArrayList<>();
        methodTypes.add((Type) args[0]);
        if (call.bsm.getName().equals("altMetafactory")) {
            int flags = (Integer) args[3];
            int at = 4;
            if ((flags & FLAG_MARKERS) != 0) {
                int count = (Integer) args[at++];
                for (int i = 0; i < count; i++) {
                    interfaces.add(((Type) args[at++]).getInternalName());
                }
            }
            if ((flags & FLAG_BRIDGES) != 0) {
                int count = (Integer) args[at++];
                for (int i = 0; i < count; i++) {
                    methodTypes.add((Type) args[at++]);
                }
            }
            if ((flags & FLAG_SERIALIZABLE) != 0 && !interfaces.contains("java/io/Serializable")) {
                interfaces.add("java/io/Serializable");
            }
        }
        return new LambdaClass(name, interfaces, call.name, methodTypes, (Type) args[2], (Handle) args[1],
                Type.getArgumentTypes(call.desc));
    }

    /** The call site gets the shared instance, or a new instance holding the captured values. */
    private static void replaceCall(MethodNode method, InvokeDynamicInsnNode call, LambdaClass lambda) {
        if (lambda.captured.length == 0) {
            method.instructions.set(call, new FieldInsnNode(GETSTATIC, lambda.name, LambdaClass.INSTANCE,
                    "L" + lambda.name + ";"));
            return;
        }
        int[] locals = StackSpill.spill(method, call, lambda.captured);
        InsnList code = new InsnList();
        code.add(new TypeInsnNode(NEW, lambda.name));
        code.add(new InsnNode(DUP));
        for (int i = 0; i < locals.length; i++) {
            code.add(StackSpill.load(lambda.captured[i], locals[i]));
        }
        code.add(new MethodInsnNode(INVOKESPECIAL, lambda.name, "<init>",
                Type.getMethodDescriptor(Type.VOID_TYPE, lambda.captured), false));
        method.instructions.insertBefore(call, code);
        method.instructions.remove(call);
    }

    /**
     * The lambda class calls the implementation from outside its class. javac's private static
     * lambda body in a class becomes package-private, as D8 makes it: a static method cannot be
     * overridden, so nothing else changes. Other private targets are reached through the
     * accessors that the nest access pass adds; those in interfaces move to the companion class.
     */
    private static void openImplementation(ClassNode node, Handle implementation) {
        if (!implementation.getOwner().equals(node.name) || (node.access & ACC_INTERFACE) != 0
                || implementation.getTag() != H_INVOKESTATIC) {
            return;
        }
        MethodNode target = ProgramClasses.method(node, implementation.getName(), implementation.getDesc());
        if (target != null && (target.access & ACC_SYNTHETIC) != 0 && (target.access & ACC_PRIVATE) != 0) {
            target.access &= ~ACC_PRIVATE;
        }
    }
}
