package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.nio.charset.StandardCharsets;
import org.objectweb.asm.Handle;
import org.objectweb.asm.Type;
import org.objectweb.asm.commons.ClassRemapper;
import org.objectweb.asm.commons.SimpleRemapper;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldInsnNode;
import org.objectweb.asm.tree.InnerClassNode;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.InsnNode;
import org.objectweb.asm.tree.IntInsnNode;
import org.objectweb.asm.tree.InvokeDynamicInsnNode;
import org.objectweb.asm.tree.JumpInsnNode;
import org.objectweb.asm.tree.LabelNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.TypeInsnNode;
import org.objectweb.asm.tree.VarInsnNode;

/**
 * Records, as D8 desugars them: the toString, equals and hashCode that javac leaves to the
 * ObjectMethods bootstrap become plain static helpers in the record class giving the same
 * results, and java.lang.Record, which Android only has from API 34, is replaced everywhere by
 * the abstract class com.android.tools.r8.RecordTag that D8 uses. The record attribute itself
 * (Class.getRecordComponents) has no dex form before API 34 and is not carried.
 */
final class RecordDesugaring {
    static final String RECORD = "java/lang/Record";
    static final String RECORD_TAG = "com/android/tools/r8/RecordTag";
    private static final String OBJECT_METHODS = "java/lang/runtime/ObjectMethods";

    private RecordDesugaring() {
    }

    static void apply(ProgramClasses program) {
        boolean tagNeeded = false;
        for (ClassNode node : program.classes()) {
            for (MethodNode method : node.methods.toArray(new MethodNode[0])) {
                for (AbstractInsnNode insn = method.instructions.getFirst(), next; insn != null; insn = next) {
                    next = insn.getNext();
                    if (insn instanceof InvokeDynamicInsnNode
                            && ((InvokeDynamicInsnNode) insn).bsm.getOwner().equals(OBJECT_METHODS)) {
                        replace(node, method, (InvokeDynamicInsnNode) insn);
                    }
                }
            }
            if (mentionsRecord(program.original(node.name))) {
                ClassNode copy = new ClassNode();
                node.accept(new ClassRemapper(copy, new SimpleRemapper(RECORD, RECORD_TAG)));
                program.replace(copy);
                tagNeeded = true;
            }
        }
        if (tagNeeded && !program.contains(RECORD_TAG)) {
            program.add(recordTag());
        }
    }

    /** True when the class file's constant pool may name java.lang.Record (a byte search, so a cheap one). */
    private static boolean mentionsRecord(byte[] classFile) {
        return classFile != null && new String(classFile, StandardCharsets.ISO_8859_1).contains(RECORD);
    }

    private static void replace(ClassNode node, MethodNode method, InvokeDynamicInsnNode call) {
        String helperName = "$record$" + call.name;
        if (ProgramClasses.method(node, helperName, call.desc) == null) {
            Type record = (Type) call.bsmArgs[0];
            String names = (String) call.bsmArgs[1];
            Handle[] getters = new Handle[call.bsmArgs.length - 2];
            for (int i = 0; i < getters.length; i++) {
                getters[i] = (Handle) call.bsmArgs[i + 2];
            }
            String[] componentNames = names.isEmpty() ? new String[0] : names.split(";");
            MethodNode helper = new MethodNode(ACC_PRIVATE | ACC_STATIC | ACC_SYNTHETIC, helperName, call.desc, null,
                    null);
            switch (call.name) {
                case "toString":
                    toString(helper.instructions, simpleName(node, record), componentNames, getters);
                    break;
                case "equals":
                    equals(helper.instructions, record, getters);
                    break;
                default:
                    hashCode(helper.instructions, getters);
                    break;
            }
            helper.maxLocals = 3;
            helper.maxStack = 8;
            node.methods.add(helper);
        }
        method.instructions.set(call, new MethodInsnNode(INVOKESTATIC, node.name, helperName, call.desc, false));
    }

    /** What Class.getSimpleName gives for the record class. */
    private static String simpleName(ClassNode node, Type record) {
        for (InnerClassNode inner : node.innerClasses) {
            if (inner.name.equals(record.getInternalName()) && inner.innerName != null) {
                return inner.innerName;
            }
        }
        String name = record.getInternalName();
        return name.substring(name.lastIndexOf('/') + 1);
    }

    /** Name[a=1, b=text], as ObjectMethods makes it. */
    private static void toString(InsnList code, String simpleName, String[] names, Handle[] getters) {
        StringBuilding.create(code);
        String text = simpleName + "[";
        for (int i = 0; i < getters.length; i++) {
            text += (i > 0 ? ", " : "") + names[i] + "=";
            StringBuilding.appendText(code, text);
            code.add(new VarInsnNode(ALOAD, 0));
            code.add(get(getters[i]));
            StringBuilding.append(code, Type.getType(getters[i].getDesc()));
            text = "";
        }
        StringBuilding.appendText(code, text + "]");
        StringBuilding.finish(code);
        code.add(new InsnNode(ARETURN));
    }

    /** Same class, and every component equal: floating point by compare, references by Objects.equals. */
    private static void equals(InsnList code, Type record, Handle[] getters) {
        LabelNode differs = new LabelNode();
        code.add(new VarInsnNode(ALOAD, 1));
        code.add(new TypeInsnNode(INSTANCEOF, record.getInternalName()));
        code.add(new JumpInsnNode(IFEQ, differs));
        code.add(new VarInsnNode(ALOAD, 1));
        code.add(new TypeInsnNode(CHECKCAST, record.getInternalName()));
        code.add(new VarInsnNode(ASTORE, 2));
        for (Handle getter : getters) {
            code.add(new VarInsnNode(ALOAD, 0));
            code.add(get(getter));
            code.add(new VarInsnNode(ALOAD, 2));
            code.add(get(getter));
            switch (Type.getType(getter.getDesc()).getSort()) {
                case Type.LONG:
                    code.add(new InsnNode(LCMP));
                    code.add(new JumpInsnNode(IFNE, differs));
                    break;
                case Type.FLOAT:
                    code.add(new MethodInsnNode(INVOKESTATIC, "java/lang/Float", "compare", "(FF)I", false));
                    code.add(new JumpInsnNode(IFNE, differs));
                    break;
                case Type.DOUBLE:
                    code.add(new MethodInsnNode(INVOKESTATIC, "java/lang/Double", "compare", "(DD)I", false));
                    code.add(new JumpInsnNode(IFNE, differs));
                    break;
                case Type.OBJECT: case Type.ARRAY:
                    code.add(new MethodInsnNode(INVOKESTATIC, "java/util/Objects", "equals",
                            "(Ljava/lang/Object;Ljava/lang/Object;)Z", false));
                    code.add(new JumpInsnNode(IFEQ, differs));
                    break;
                default:
                    code.add(new JumpInsnNode(IF_ICMPNE, differs));
                    break;
            }
        }
        code.add(new InsnNode(ICONST_1));
        code.add(new InsnNode(IRETURN));
        code.add(differs);
        code.add(new InsnNode(ICONST_0));
        code.add(new InsnNode(IRETURN));
    }

    /** 31 * h + hash(component) from h = 0; a primitive hashes as its wrapper does. */
    private static void hashCode(InsnList code, Handle[] getters) {
        code.add(new InsnNode(ICONST_0));
        for (Handle getter : getters) {
            code.add(new IntInsnNode(BIPUSH, 31));
            code.add(new InsnNode(IMUL));
            code.add(new VarInsnNode(ALOAD, 0));
            code.add(get(getter));
            Type type = Type.getType(getter.getDesc());
            if (TypeConversions.isPrimitive(type)) {
                TypeConversions.box(code, type);
                String wrapper = Boxes.boxOf(type.getDescriptor().charAt(0));
                code.add(new MethodInsnNode(INVOKEVIRTUAL, wrapper, "hashCode", "()I", false));
            } else {
                code.add(new MethodInsnNode(INVOKESTATIC, "java/util/Objects", "hashCode", "(Ljava/lang/Object;)I",
                        false));
            }
            code.add(new InsnNode(IADD));
        }
        code.add(new InsnNode(IRETURN));
    }

    private static FieldInsnNode get(Handle getter) {
        return new FieldInsnNode(GETFIELD, getter.getOwner(), getter.getName(), getter.getDesc());
    }

    private static ClassNode recordTag() {
        ClassNode tag = new ClassNode();
        tag.version = V1_8;
        tag.access = ACC_PUBLIC | ACC_ABSTRACT | ACC_SYNTHETIC;
        tag.name = RECORD_TAG;
        tag.superName = "java/lang/Object";
        MethodNode init = new MethodNode(ACC_PROTECTED, "<init>", "()V", null, null);
        init.instructions.add(new VarInsnNode(ALOAD, 0));
        init.instructions.add(new MethodInsnNode(INVOKESPECIAL, "java/lang/Object", "<init>", "()V", false));
        init.instructions.add(new InsnNode(RETURN));
        init.maxLocals = 1;
        init.maxStack = 1;
        tag.methods.add(init);
        return tag;
    }
}
