package com.marrowfen.dx;

import java.util.ArrayList;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;
import org.jf.dexlib2.Opcode;
import org.jf.dexlib2.builder.BuilderInstruction;
import org.jf.dexlib2.builder.Label;
import org.jf.dexlib2.builder.MethodImplementationBuilder;
import org.jf.dexlib2.builder.instruction.BuilderInstruction11n;
import org.jf.dexlib2.builder.instruction.BuilderInstruction12x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction21ih;
import org.jf.dexlib2.builder.instruction.BuilderInstruction21lh;
import org.jf.dexlib2.builder.instruction.BuilderInstruction21s;
import org.jf.dexlib2.builder.instruction.BuilderInstruction22x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction31i;
import org.jf.dexlib2.builder.instruction.BuilderInstruction32x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction51l;
import org.objectweb.asm.tree.LabelNode;

/**
 * Writes Dalvik instructions into a method builder. Operands that sit in registers too high
 * for an instruction's register field are copied through scratch registers, so every
 * translated instruction can name its fixed registers without caring about formats.
 */
final class CodeEmitter {
    private final MethodImplementationBuilder builder;
    private final Map<LabelNode, Label> labels = new IdentityHashMap<>();
    private final Map<Label, String> labelNames = new IdentityHashMap<>();
    private final List<Runnable> pendingWrites = new ArrayList<>();
    private int scratchCursor;
    private int scratchLimit;
    private int labelCounter;
    private int emittedCount;

    CodeEmitter(MethodImplementationBuilder builder) {
        this.builder = builder;
    }

    /** Starts a new JVM instruction: its scratch registers are free again. */
    void begin(int scratchRegisters) {
        scratchCursor = 0;
        scratchLimit = scratchRegisters;
    }

    void add(BuilderInstruction instruction) {
        builder.addInstruction(instruction);
        emittedCount++;
    }

    /** How many instructions were emitted so far; tells whether a code range is empty. */
    int emittedCount() {
        return emittedCount;
    }

    Label label(LabelNode node) {
        return labels.computeIfAbsent(node, n -> newLabel());
    }

    Label newLabel() {
        String name = "L" + labelCounter++;
        Label label = builder.getLabel(name);
        labelNames.put(label, name);
        return label;
    }

    void place(Label label) {
        builder.addLabel(labelNames.get(label));
    }

    MethodImplementationBuilder builder() {
        return builder;
    }

    /** Reserves consecutive scratch registers for one value of this kind. */
    int scratch(Kind kind) {
        int register = scratchCursor;
        scratchCursor += kind.words;
        if (scratchCursor > scratchLimit) {
            throw new IllegalStateException("out of scratch registers");
        }
        return register;
    }

    /** A register holding the value of {@code register} that fits a field of {@code bits}. */
    int read(Kind kind, int register, int bits) {
        if (fits(register, bits)) {
            return register;
        }
        int copy = scratch(kind);
        move(kind, copy, register);
        return copy;
    }

    /**
     * A register an instruction can write that fits a field of {@code bits}; when it is a
     * scratch register, {@link #commit()} copies it to {@code register} afterwards.
     */
    int write(Kind kind, int register, int bits) {
        if (fits(register, bits)) {
            return register;
        }
        int temporary = scratch(kind);
        pendingWrites.add(() -> move(kind, register, temporary));
        return temporary;
    }

    void commit() {
        List<Runnable> writes = new ArrayList<>(pendingWrites);
        pendingWrites.clear();
        writes.forEach(Runnable::run);
    }

    static boolean fits(int register, int bits) {
        return register < (1 << bits);
    }

    void move(Kind kind, int destination, int source) {
        if (destination == source) {
            return;
        }
        if (fits(destination, 4) && fits(source, 4)) {
            add(new BuilderInstruction12x(kind.move4, destination, source));
        } else if (fits(destination, 8)) {
            add(new BuilderInstruction22x(kind.move8, destination, source));
        } else {
            add(new BuilderInstruction32x(kind.move16, destination, source));
        }
    }

    void constInt(Kind kind, int register, int value) {
        int target = write(kind, register, 8);
        if (value >= -8 && value <= 7 && fits(target, 4)) {
            add(new BuilderInstruction11n(Opcode.CONST_4, target, value));
        } else if (value == (short) value) {
            add(new BuilderInstruction21s(Opcode.CONST_16, target, value));
        } else if ((value & 0xFFFF) == 0) {
            add(new BuilderInstruction21ih(Opcode.CONST_HIGH16, target, value));
        } else {
            add(new BuilderInstruction31i(Opcode.CONST, target, value));
        }
        commit();
    }

    void constWide(Kind kind, int register, long value) {
        int target = write(kind, register, 8);
        if (value == (short) value) {
            add(new BuilderInstruction21s(Opcode.CONST_WIDE_16, target, (int) value));
        } else if (value == (int) value) {
            add(new BuilderInstruction31i(Opcode.CONST_WIDE_32, target, (int) value));
        } else if ((value & 0xFFFF_FFFF_FFFFL) == 0) {
            add(new BuilderInstruction21lh(Opcode.CONST_WIDE_HIGH16, target, value));
        } else {
            add(new BuilderInstruction51l(Opcode.CONST_WIDE, target, value));
        }
        commit();
    }
}
