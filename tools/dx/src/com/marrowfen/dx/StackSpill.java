package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.VarInsnNode;

/**
 * Moves the operands of one instruction from the operand stack into fresh locals, so that the
 * code replacing the instruction can put something beneath them (an object under construction)
 * or use them in another order.
 */
final class StackSpill {
    /** What the replacing code may push beyond the stack depth the original instruction had. */
    private static final int EXTRA_STACK = 6;

    private StackSpill() {
    }

    /** Stores the operands (the last one on top) before {@code insn}; returns each operand's local. */
    static int[] spill(MethodNode method, AbstractInsnNode insn, Type[] operands) {
        int[] locals = new int[operands.length];
        int next = method.maxLocals;
        for (int i = 0; i < operands.length; i++) {
            locals[i] = next;
            next += operands[i].getSize();
        }
        method.maxLocals = next;
        method.maxStack += EXTRA_STACK;
        InsnList stores = new InsnList();
        for (int i = operands.length - 1; i >= 0; i--) {
            stores.add(new VarInsnNode(operands[i].getOpcode(ISTORE), locals[i]));
        }
        method.instructions.insertBefore(insn, stores);
        return locals;
    }

    static VarInsnNode load(Type type, int local) {
        return new VarInsnNode(type.getOpcode(ILOAD), local);
    }
}
