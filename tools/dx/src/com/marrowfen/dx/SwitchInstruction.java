package com.marrowfen.dx;

import java.util.ArrayList;
import java.util.List;
import org.jf.dexlib2.Opcode;
import org.jf.dexlib2.builder.Label;
import org.jf.dexlib2.builder.SwitchLabelElement;
import org.jf.dexlib2.builder.instruction.BuilderInstruction10t;
import org.jf.dexlib2.builder.instruction.BuilderInstruction31t;
import org.jf.dexlib2.builder.instruction.BuilderPackedSwitchPayload;
import org.jf.dexlib2.builder.instruction.BuilderSparseSwitchPayload;
import org.objectweb.asm.tree.LabelNode;
import org.objectweb.asm.tree.LookupSwitchInsnNode;
import org.objectweb.asm.tree.TableSwitchInsnNode;
import org.objectweb.asm.tree.analysis.BasicValue;
import org.objectweb.asm.tree.analysis.Frame;

/** tableswitch and lookupswitch: a Dalvik switch whose fall-through jumps to the default. */
final class SwitchInstruction {
    private SwitchInstruction() {
    }

    static void table(MethodContext context, TableSwitchInsnNode insn, Frame<BasicValue> frame) {
        List<Label> targets = new ArrayList<>();
        for (LabelNode label : insn.labels) {
            targets.add(context.out.label(label));
        }
        emit(context, frame, Opcode.PACKED_SWITCH, new BuilderPackedSwitchPayload(insn.min, targets), insn.dflt);
    }

    static void lookup(MethodContext context, LookupSwitchInsnNode insn, Frame<BasicValue> frame) {
        if (insn.keys.isEmpty()) {
            context.out.add(new BuilderInstruction10t(Opcode.GOTO, context.out.label(insn.dflt)));
            return;
        }
        List<SwitchLabelElement> targets = new ArrayList<>();
        for (int i = 0; i < insn.keys.size(); i++) {
            targets.add(new SwitchLabelElement(insn.keys.get(i), context.out.label(insn.labels.get(i))));
        }
        emit(context, frame, Opcode.SPARSE_SWITCH, new BuilderSparseSwitchPayload(targets), insn.dflt);
    }

    private static void emit(MethodContext context, Frame<BasicValue> frame, Opcode opcode,
                             org.jf.dexlib2.builder.BuilderInstruction payload, LabelNode defaultLabel) {
        CodeEmitter out = context.out;
        int key = out.read(Kind.INT, context.stack(frame.getStackSize() - 1, Kind.INT), 8);
        Label payloadLabel = out.newLabel();
        out.add(new BuilderInstruction31t(opcode, key, payloadLabel));
        out.add(new BuilderInstruction10t(Opcode.GOTO, out.label(defaultLabel)));
        context.addPayload(payloadLabel, payload);
    }
}
