package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.List;
import org.objectweb.asm.Handle;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldInsnNode;
import org.objectweb.asm.tree.FieldNode;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.InsnNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.TypeInsnNode;
import org.objectweb.asm.tree.VarInsnNode;

/**
 * The class that stands for one lambda call site: it implements the functional interface (and
 * any marker interfaces), keeps the captured values in final fields f$0, f$1, ... and
 * implements the interface method, and each bridge, by converting the arguments as
 * LambdaMetafactory would and calling the implementation method.
 */
final class LambdaClass {
    static final String INSTANCE = "INSTANCE";

    final String name;
    final List<String> interfaces;
    final String methodName;
    final List<Type> methodTypes;
    final Type instantiated;
    final Handle implementation;
    final Type[] captured;

    LambdaClass(String name, List<String> interfaces, String methodName, List<Type> methodTypes,
                Type instantiated, Handle implementation, Type[] captured) {
        this.name = name;
        this.interfaces = interfaces;
        this.methodName = methodName;
        this.methodTypes = methodTypes;
        this.instantiated = instantiated;
        this.implementation = implementation;
        this.captured = captured;
    }

    ClassNode build() {
        ClassNode node = new ClassNode();
        node.version = V1_8;
        node.access = ACC_FINAL | ACC_SUPER | ACC_SYNTHETIC;
        node.name = name;
        node.superName = "java/lang/Object";
        node.interfaces.addAll(interfaces);
        for (int i = 0; i < captured.length; i++) {
            node.fields.add(new FieldNode(ACC_PRIVATE | ACC_FINAL, field(i), captured[i].getDescriptor(), null, null));
        }
        node.methods.add(constructor());
        if (captured.length == 0) {
            node.fields.add(new FieldNode(ACC_STATIC | ACC_FINAL, INSTANCE, "L" + name + ";", null, null));
            node.methods.add(staticInitialiser());
        }
        for (Type methodType : methodTypes) {
            if (ProgramClasses.method(node, methodName, methodType.getDescriptor()) == null) {
                node.methods.add(forwarder(methodType));
            }
        }
        return node;
    }

    private static String field(int index) {
        return "f$" + index;
    }

    private MethodNode constructor() {
        MethodNode init = new MethodNode(0, "<init>", Type.getMethodDescriptor(Type.VOID_TYPE, captured), null, null);
        InsnList code = init.instructions;
        code.add(new VarInsnNode(ALOAD, 0));
        code.add(new MethodInsnNode(INVOKESPECIAL, "java/lang/Object", "<init>", "()V", false));
        int local = 1;
        for (int i = 0; i < captured.length; i++) {
            code.add(new VarInsnNode(ALOAD, 0));
            code.add(StackSpill.load(captured[i], local));
            code.add(new FieldInsnNode(PUTFIELD, name, field(i), captured[i].getDescriptor()));
            local += captured[i].getSize();
        }
        code.add(new InsnNode(RETURN));
        init.maxLocals = local;
        init.maxStack = 3;
        return init;
    }

    private MethodNode staticInitialiser() {
        MethodNode clinit = new MethodNode(ACC_STATIC, "<clinit>", "()V", null, null);
        clinit.instructions.add(new TypeInsnNode(NEW, name));
        clinit.instructions.add(new InsnNode(DUP));
        clinit.instructions.add(new MethodInsnNode(INVOKESPECIAL, name, "<init>", "()V", false));
        clinit.instructions.add(new FieldInsnNode(PUTSTATIC, name, INSTANCE, "L" + name + ";"));
        clinit.instructions.add(new InsnNode(RETURN));
        clinit.maxStack = 2;
        return clinit;
    }

    /** The interface method of this type: convert, call the implementation, convert the result. */
    private MethodNode forwarder(Type methodType) {
        MethodNode method = new MethodNode(ACC_PUBLIC, methodName, methodType.getDescriptor(), null, null);
        InsnList code = method.instructions;
        int tag = implementation.getTag();
        String owner = implementation.getOwner();
        Type[] implArgs = implementationArguments();
        if (tag == H_NEWINVOKESPECIAL) {
            code.add(new TypeInsnNode(NEW, owner));
            code.add(new InsnNode(DUP));
        }
        for (int i = 0; i < captured.length; i++) {
            code.add(new VarInsnNode(ALOAD, 0));
            code.add(new FieldInsnNode(GETFIELD, name, field(i), captured[i].getDescriptor()));
            TypeConversions.convert(code, captured[i], implArgs[i]);
        }
        Type[] parameters = methodType.getArgumentTypes();
        Type[] dynamic = instantiated.getArgumentTypes();
        int local = 1;
        int stack = 2;
        for (int i = 0; i < parameters.length; i++) {
            code.add(StackSpill.load(parameters[i], local));
            local += parameters[i].getSize();
            Type middle = i < dynamic.length ? dynamic[i] : parameters[i];
            TypeConversions.convert(code, parameters[i], middle);
            TypeConversions.convert(code, middle, implArgs[captured.length + i]);
        }
        for (Type type : implArgs) {
            stack += type.getSize();
        }
        code.add(call());
        Type result = tag == H_NEWINVOKESPECIAL ? Type.getObjectType(owner)
                : Type.getReturnType(implementation.getDesc());
        Type returned = methodType.getReturnType();
        if (returned.getSort() == Type.VOID) {
            TypeConversions.discard(code, result);
        } else {
            Type middle = instantiated.getReturnType().getSort() == Type.VOID ? returned : instantiated.getReturnType();
            TypeConversions.convert(code, result, middle);
            TypeConversions.convert(code, middle, returned);
        }
        code.add(new InsnNode(returned.getOpcode(IRETURN)));
        method.maxLocals = local;
        method.maxStack = stack + 4;
        return method;
    }

    /** The implementation's parameters as the call passes them: the receiver first for an instance method. */
    private Type[] implementationArguments() {
        Type[] arguments = Type.getArgumentTypes(implementation.getDesc());
        int tag = implementation.getTag();
        if (tag == H_INVOKESTATIC || tag == H_NEWINVOKESPECIAL) {
            return arguments;
        }
        Type[] withReceiver = new Type[arguments.length + 1];
        withReceiver[0] = Type.getObjectType(implementation.getOwner());
        System.arraycopy(arguments, 0, withReceiver, 1, arguments.length);
        return withReceiver;
    }

    /**
     * The call of the implementation. A private method named by an invokespecial handle is called
     * as a virtual (or interface) method here; the later passes turn that into a call of the
     * interface's companion or of the owner's accessor.
     */
    private MethodInsnNode call() {
        String owner = implementation.getOwner();
        String methodName = implementation.getName();
        String desc = implementation.getDesc();
        boolean itf = implementation.isInterface();
        switch (implementation.getTag()) {
            case H_INVOKESTATIC:
                return new MethodInsnNode(INVOKESTATIC, owner, methodName, desc, itf);
            case H_INVOKEINTERFACE:
                return new MethodInsnNode(INVOKEINTERFACE, owner, methodName, desc, true);
            case H_NEWINVOKESPECIAL:
                return new MethodInsnNode(INVOKESPECIAL, owner, "<init>", desc, false);
            case H_INVOKESPECIAL:
                return new MethodInsnNode(itf ? INVOKEINTERFACE : INVOKEVIRTUAL, owner, methodName, desc, itf);
            default:
                return new MethodInsnNode(INVOKEVIRTUAL, owner, methodName, desc, false);
        }
    }
}
