package com.marrowfen.dx;

import java.util.Arrays;
import org.objectweb.asm.Opcodes;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.VarInsnNode;
import org.objectweb.asm.tree.analysis.BasicValue;
import org.objectweb.asm.tree.analysis.Frame;

/**
 * Fixed Dalvik registers for the method: scratch registers first (low numbers fit every
 * instruction format), then one register (or pair) per JVM local or stack entry and kind
 * that the analysis saw in use, then the incoming arguments last, as Dalvik requires.
 * Because a value of one kind in one slot always lives in the same register, control-flow
 * merges need no moves and no register ever holds two kinds.
 */
final class RegisterMap {
    private static final int KINDS = Kind.values().length;
    private static final Kind[] STORED = {Kind.INT, Kind.LONG, Kind.FLOAT, Kind.DOUBLE, Kind.REF};

    private final int maxLocals;
    private final int scratchCount;
    private final int[] registers;
    private final int registerCount;
    private final int insWords;

    RegisterMap(MethodNode method, Frame<BasicValue>[] frames, int scratchCount, int insWords) {
        this.maxLocals = method.maxLocals;
        int maxStack = method.maxStack;
        this.scratchCount = scratchCount;
        this.insWords = insWords;
        this.registers = new int[(maxLocals + maxStack) * KINDS];
        Arrays.fill(registers, -1);
        boolean[] used = new boolean[registers.length];
        for (Frame<BasicValue> frame : frames) {
            if (frame == null) {
                continue;
            }
            for (int i = 0; i < frame.getLocals(); i++) {
                mark(used, i, Kind.of(frame.getLocal(i)));
            }
            for (int i = 0; i < frame.getStackSize(); i++) {
                mark(used, maxLocals + i, Kind.of(frame.getStack(i)));
            }
        }
        markStores(used, method, frames);
        int next = scratchCount;
        for (int key = 0; key < used.length; key++) {
            if (used[key]) {
                registers[key] = next;
                next += Kind.values()[key % KINDS].words;
            }
        }
        this.registerCount = next + insWords;
    }

    /**
     * A value stored into a local that is dead where control flow merges next appears in no
     * frame, yet the store still needs its register.
     */
    private static void markStores(boolean[] used, MethodNode method, Frame<BasicValue>[] frames) {
        for (int i = 0; i < frames.length; i++) {
            AbstractInsnNode insn = method.instructions.get(i);
            int opcode = insn.getOpcode();
            if (frames[i] != null && opcode >= Opcodes.ISTORE && opcode <= Opcodes.ASTORE) {
                mark(used, ((VarInsnNode) insn).var, STORED[opcode - Opcodes.ISTORE]);
            }
        }
    }

    private static void mark(boolean[] used, int slot, Kind kind) {
        if (kind != null) {
            used[slot * KINDS + kind.ordinal()] = true;
        }
    }

    int local(int index, Kind kind) {
        return lookup(index, kind);
    }

    int stack(int entry, Kind kind) {
        return lookup(maxLocals + entry, kind);
    }

    private int lookup(int slot, Kind kind) {
        int register = registers[slot * KINDS + kind.ordinal()];
        if (register < 0) {
            throw new IllegalStateException("no register for slot " + slot + " of kind " + kind);
        }
        return register;
    }

    int scratchCount() {
        return scratchCount;
    }

    /** The register that receives the incoming argument word at this JVM local index. */
    int parameter(int localIndex) {
        return registerCount - insWords + localIndex;
    }

    int registerCount() {
        return registerCount;
    }

    int insWords() {
        return insWords;
    }
}
