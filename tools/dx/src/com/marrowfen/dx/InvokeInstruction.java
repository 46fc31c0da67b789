package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.ArrayList;
import java.util.List;
import org.jf.dexlib2.Opcode;
import org.jf.dexlib2.builder.instruction.BuilderInstruction11x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction35c;
import org.jf.dexlib2.builder.instruction.BuilderInstruction3rc;
import org.jf.dexlib2.iface.reference.MethodReference;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.analysis.BasicValue;
import org.objectweb.asm.tree.analysis.Frame;

/** Method calls: the right Dalvik invoke kind, its argument registers and move-result. */
final class InvokeInstruction {
    private InvokeInstruction() {
    }

    /** Argument words of a call, the receiver included: sizes the scratch area. */
    static int argumentWords(MethodInsnNode call) {
        int words = Type.getArgumentsAndReturnSizes(call.desc) >> 2;
        return call.getOpcode() == INVOKESTATIC ? words - 1 : words;
    }

    static void translate(MethodContext context, MethodInsnNode call, Frame<BasicValue> frame) {
        List<Kind> kinds = new ArrayList<>();
        if (call.getOpcode() != INVOKESTATIC) {
            kinds.add(Kind.REF);
        }
        for (Type argument : Type.getArgumentTypes(call.desc)) {
            kinds.add(Kind.of(argument));
        }
        int first = frame.getStackSize() - kinds.size();
        int[] registers = new int[kinds.size()];
        for (int i = 0; i < registers.length; i++) {
            registers[i] = context.stack(first + i, kinds.get(i));
        }
        MethodReference method = References.method(call.owner, call.name, call.desc);
        Opcode[] opcodes = opcodes(context, call);
        List<Integer> words = wordRegisters(kinds, registers);
        if (words.size() <= 5 && allFit(words)) {
            int[] r = new int[5];
            for (int i = 0; i < words.size(); i++) {
                r[i] = words.get(i);
            }
            context.out.add(new BuilderInstruction35c(opcodes[0], words.size(), r[0], r[1], r[2], r[3], r[4], method));
        } else {
            int start = 0;
            for (int i = 0; i < registers.length; i++) {
                int copy = context.out.scratch(kinds.get(i));
                context.out.move(kinds.get(i), copy, registers[i]);
                if (i == 0) {
                    start = copy;
                }
            }
            context.out.add(new BuilderInstruction3rc(opcodes[1], start, words.size(), method));
        }
        Type returnType = Type.getReturnType(call.desc);
        if (returnType.getSort() != Type.VOID) {
            Kind kind = Kind.of(returnType);
            int target = context.out.write(kind, context.stack(first, kind), 8);
            context.out.add(new BuilderInstruction11x(moveResult(kind), target));
            context.out.commit();
        }
    }

    private static boolean allFit(List<Integer> registers) {
        for (int register : registers) {
            if (!CodeEmitter.fits(register, 4)) {
                return false;
            }
        }
        return true;
    }

    private static List<Integer> wordRegisters(List<Kind> kinds, int[] registers) {
        List<Integer> words = new ArrayList<>();
        for (int i = 0; i < registers.length; i++) {
            for (int w = 0; w < kinds.get(i).words; w++) {
                words.add(registers[i] + w);
            }
        }
        return words;
    }

    static Opcode moveResult(Kind kind) {
        if (kind == Kind.REF) {
            return Opcode.MOVE_RESULT_OBJECT;
        }
        return kind.isWide() ? Opcode.MOVE_RESULT_WIDE : Opcode.MOVE_RESULT;
    }

    /** The plain and the range form of the Dalvik invoke matching the JVM call. */
    private static Opcode[] opcodes(MethodContext context, MethodInsnNode call) {
        switch (call.getOpcode()) {
            case INVOKESTATIC:
                return new Opcode[] {Opcode.INVOKE_STATIC, Opcode.INVOKE_STATIC_RANGE};
            case INVOKEINTERFACE:
                return new Opcode[] {Opcode.INVOKE_INTERFACE, Opcode.INVOKE_INTERFACE_RANGE};
            case INVOKESPECIAL:
                if (call.name.equals("<init>") || call.owner.equals(context.owner)) {
                    return direct();
                }
                return new Opcode[] {Opcode.INVOKE_SUPER, Opcode.INVOKE_SUPER_RANGE};
            default:
                if (context.isPrivateMethodOfOwner(call.owner, call.name, call.desc)) {
                    return direct();
                }
                return new Opcode[] {Opcode.INVOKE_VIRTUAL, Opcode.INVOKE_VIRTUAL_RANGE};
        }
    }

    private static Opcode[] direct() {
        return new Opcode[] {Opcode.INVOKE_DIRECT, Opcode.INVOKE_DIRECT_RANGE};
    }
}
