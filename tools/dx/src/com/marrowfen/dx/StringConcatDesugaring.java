package com.marrowfen.dx;

import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.InvokeDynamicInsnNode;
import org.objectweb.asm.tree.MethodNode;

/**
 * String concatenation compiled for Java 9 or later (class version 53+) calls
 * StringConcatFactory through invokedynamic; it becomes the StringBuilder code javac 8 wrote.
 * The operands are evaluated already, so they are stored into locals and appended in order.
 */
final class StringConcatDesugaring {
    private static final String FACTORY = "java/lang/invoke/StringConcatFactory";
    private static final char ARGUMENT = '\u0001';
    private static final char CONSTANT = '\u0002';

    private StringConcatDesugaring() {
    }

    static void apply(ClassNode node) {
        for (MethodNode method : node.methods) {
            for (AbstractInsnNode insn = method.instructions.getFirst(), next; insn != null; insn = next) {
                next = insn.getNext();
                if (insn instanceof InvokeDynamicInsnNode && ((InvokeDynamicInsnNode) insn).bsm.getOwner().equals(FACTORY)) {
                    replace(method, (InvokeDynamicInsnNode) insn);
                }
            }
        }
    }

    private static void replace(MethodNode method, InvokeDynamicInsnNode call) {
        Type[] operands = Type.getArgumentTypes(call.desc);
        String recipe = call.bsm.getName().equals("makeConcatWithConstants") ? (String) call.bsmArgs[0] : null;
        int[] locals = StackSpill.spill(method, call, operands);
        InsnList code = new InsnList();
        StringBuilding.create(code);
        if (recipe == null) {
            for (int i = 0; i < operands.length; i++) {
                appendOperand(code, operands[i], locals[i]);
            }
        } else {
            int operand = 0;
            int constant = 1;
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < recipe.length(); i++) {
                char c = recipe.charAt(i);
                if (c == ARGUMENT) {
                    StringBuilding.appendText(code, text.toString());
                    text.setLength(0);
                    appendOperand(code, operands[operand], locals[operand]);
                    operand++;
                } else if (c == CONSTANT) {
                    text.append(String.valueOf(call.bsmArgs[constant++]));
                } else {
                    text.append(c);
                }
            }
            StringBuilding.appendText(code, text.toString());
        }
        StringBuilding.finish(code);
        method.instructions.insertBefore(call, code);
        method.instructions.remove(call);
    }

    private static void appendOperand(InsnList code, Type type, int local) {
        code.add(StackSpill.load(type, local));
        StringBuilding.append(code, type);
    }
}
