package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.LinkedHashMap;
import java.util.Map;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldInsnNode;
import org.objectweb.asm.tree.FieldNode;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.InsnNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.VarInsnNode;

/**
 * Private members used from another class. javac 11 and later (class version 55+) lets nest
 * members (a class and its nested classes) use each other's private members directly, where
 * javac 8 wrote access$NNN methods; the lambda and interface passes make such uses too. Dalvik
 * checks private access by class, so as D8 does, the owner gets static accessors named
 * {@code -$$Nest$fget<field>}, {@code -$$Nest$fput<field>}, {@code -$$Nest$sfget<field>},
 * {@code -$$Nest$sfput<field>}, {@code -$$Nest$m<method>} and {@code -$$Nest$sm<method>}, and a
 * private constructor gets a package-private twin taking one more argument, always null, of the
 * synthetic class {@code Owner$-$$Nest$Constructor}. The members themselves stay private.
 */
final class NestAccessDesugaring {
    private static final String PREFIX = "-$$Nest$";
    private static final String CONSTRUCTOR_TAG_SUFFIX = "$-$$Nest$Constructor";

    private NestAccessDesugaring() {
    }

    static void apply(ProgramClasses program) {
        Map<String, MethodNode> accessors = new LinkedHashMap<>();
        Map<String, ClassNode> owners = new LinkedHashMap<>();
        for (ClassNode node : program.classes()) {
            for (MethodNode method : node.methods) {
                for (AbstractInsnNode insn = method.instructions.getFirst(), next; insn != null; insn = next) {
                    next = insn.getNext();
                    if (insn instanceof FieldInsnNode) {
                        fieldAccess(program, node, method, (FieldInsnNode) insn, accessors, owners);
                    } else if (insn instanceof MethodInsnNode) {
                        methodCall(program, node, method, (MethodInsnNode) insn, accessors, owners);
                    }
                }
            }
        }
        for (Map.Entry<String, MethodNode> entry : accessors.entrySet()) {
            owners.get(entry.getKey()).methods.add(entry.getValue());
        }
    }

    private static ClassNode privateOwner(ProgramClasses program, ClassNode user, String owner) {
        return owner.equals(user.name) || owner.startsWith("[") ? null : program.program(owner);
    }

    private static void fieldAccess(ProgramClasses program, ClassNode user, MethodNode method, FieldInsnNode insn,
                                    Map<String, MethodNode> accessors, Map<String, ClassNode> owners) {
        ClassNode owner = privateOwner(program, user, insn.owner);
        FieldNode field = owner == null ? null : ProgramClasses.field(owner, insn.name, insn.desc);
        if (field == null || (field.access & ACC_PRIVATE) == 0) {
            return;
        }
        Type type = Type.getType(insn.desc);
        Type self = Type.getObjectType(owner.name);
        String name;
        String desc;
        switch (insn.getOpcode()) {
            case GETFIELD:
                name = "fget";
                desc = Type.getMethodDescriptor(type, self);
                break;
            case PUTFIELD:
                name = "fput";
                desc = Type.getMethodDescriptor(Type.VOID_TYPE, self, type);
                break;
            case GETSTATIC:
                name = "sfget";
                desc = Type.getMethodDescriptor(type);
                break;
            default:
                name = "sfput";
                desc = Type.getMethodDescriptor(Type.VOID_TYPE, type);
                break;
        }
        name = PREFIX + name + insn.name;
        String key = owner.name + "." + name + desc;
        if (!accessors.containsKey(key)) {
            accessors.put(key, fieldAccessor(owner.name, insn, name, desc));
            owners.put(key, owner);
        }
        method.instructions.set(insn, new MethodInsnNode(INVOKESTATIC, owner.name, name, desc, false));
    }

    private static MethodNode fieldAccessor(String owner, FieldInsnNode insn, String name, String desc) {
        MethodNode accessor = new MethodNode(ACC_STATIC | ACC_SYNTHETIC, name, desc, null, null);
        InsnList code = accessor.instructions;
        int local = loadArguments(code, Type.getArgumentTypes(desc));
        code.add(new FieldInsnNode(insn.getOpcode(), owner, insn.name, insn.desc));
        code.add(new InsnNode(Type.getReturnType(desc).getOpcode(IRETURN)));
        accessor.maxLocals = local;
        accessor.maxStack = local + 2;
        return accessor;
    }

    private static int loadArguments(InsnList code, Type[] arguments) {
        int local = 0;
        for (Type argument : arguments) {
            code.add(new VarInsnNode(argument.getOpcode(ILOAD), local));
            local += argument.getSize();
        }
        return local;
    }

    private static void methodCall(ProgramClasses program, ClassNode user, MethodNode method, MethodInsnNode call,
                                   Map<String, MethodNode> accessors, Map<String, ClassNode> owners) {
        ClassNode owner = privateOwner(program, user, call.owner);
        MethodNode target = owner == null ? null : ProgramClasses.method(owner, call.name, call.desc);
        if (target == null || (target.access & ACC_PRIVATE) == 0) {
            return;
        }
        if (call.name.equals("<init>")) {
            constructorCall(program, owner, method, call, target, accessors, owners);
            return;
        }
        boolean isStatic = (target.access & ACC_STATIC) != 0;
        String name = PREFIX + (isStatic ? "sm" : "m") + call.name;
        String desc = isStatic ? call.desc : InterfaceDesugaring.withReceiver(owner.name, call.desc);
        String key = owner.name + "." + name + desc;
        if (!accessors.containsKey(key)) {
            MethodNode accessor = new MethodNode(ACC_STATIC | ACC_SYNTHETIC, name, desc, null, null);
            int local = loadArguments(accessor.instructions, Type.getArgumentTypes(desc));
            accessor.instructions.add(new MethodInsnNode(isStatic ? INVOKESTATIC : INVOKESPECIAL, owner.name,
                    call.name, call.desc, false));
            accessor.instructions.add(new InsnNode(Type.getReturnType(desc).getOpcode(IRETURN)));
            accessor.maxLocals = local;
            accessor.maxStack = local + 2;
            accessors.put(key, accessor);
            owners.put(key, owner);
        }
        method.instructions.set(call, new MethodInsnNode(INVOKESTATIC, owner.name, name, desc, false));
    }

    private static void constructorCall(ProgramClasses program, ClassNode owner, MethodNode method,
                                        MethodInsnNode call, MethodNode target, Map<String, MethodNode> accessors,
                                        Map<String, ClassNode> owners) {
        String tag = owner.name + CONSTRUCTOR_TAG_SUFFIX;
        if (!program.contains(tag)) {
            program.add(constructorTag(tag));
        }
        String desc = "(" + call.desc.substring(1, call.desc.indexOf(')')) + "L" + tag + ";)V";
        String key = owner.name + ".<init>" + desc;
        if (!accessors.containsKey(key)) {
            MethodNode twin = new MethodNode(ACC_SYNTHETIC, "<init>", desc, null,
                    target.exceptions.toArray(new String[0]));
            int local = loadArguments(twin.instructions, Type.getArgumentTypes(
                    InterfaceDesugaring.withReceiver(owner.name, call.desc)));
            twin.instructions.add(new MethodInsnNode(INVOKESPECIAL, owner.name, "<init>", call.desc, false));
            twin.instructions.add(new InsnNode(RETURN));
            twin.maxLocals = local + 1;
            twin.maxStack = local + 2;
            accessors.put(key, twin);
            owners.put(key, owner);
        }
        method.instructions.insertBefore(call, new InsnNode(ACONST_NULL));
        call.desc = desc;
        method.maxStack += 1;
    }

    private static ClassNode constructorTag(String name) {
        ClassNode tag = new ClassNode();
        tag.version = V1_8;
        tag.access = ACC_FINAL | ACC_SUPER | ACC_SYNTHETIC;
        tag.name = name;
        tag.superName = "java/lang/Object";
        return tag;
    }
}
