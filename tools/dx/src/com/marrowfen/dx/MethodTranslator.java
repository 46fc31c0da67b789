package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.Collections;
import java.util.IdentityHashMap;
import java.util.Set;
import org.jf.dexlib2.Opcode;
import org.jf.dexlib2.builder.MethodImplementationBuilder;
import org.jf.dexlib2.builder.instruction.BuilderInstruction11x;
import org.jf.dexlib2.iface.MethodImplementation;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.LabelNode;
import org.objectweb.asm.tree.LineNumberNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.MultiANewArrayInsnNode;
import org.objectweb.asm.tree.TryCatchBlockNode;
import org.objectweb.asm.tree.analysis.Analyzer;
import org.objectweb.asm.tree.analysis.AnalyzerException;
import org.objectweb.asm.tree.analysis.BasicValue;
import org.objectweb.asm.tree.analysis.Frame;

/** Turns the code of one JVM method into a Dalvik method body. */
final class MethodTranslator {
    /** Enough for any dup form (four entries, two words each) and any single operation. */
    private static final int MINIMUM_SCRATCH = 8;

    private MethodTranslator() {
    }

    static MethodImplementation translate(String owner, Set<String> privateMethods, MethodNode method)
            throws ConversionException {
        refuseUnsupported(owner, method);
        if ((method.access & ACC_SYNCHRONIZED) != 0) {
            SynchronizedMethodLowering.apply(owner, method);
        }
        Frame<BasicValue>[] frames;
        try {
            frames = new Analyzer<>(new ArrayTypeInterpreter()).analyze(owner, method);
        } catch (AnalyzerException e) {
            throw ConversionException.inMethod(owner, method.name, method.desc,
                    "cannot analyse the bytecode: " + e.getMessage());
        }
        RegisterMap registers = new RegisterMap(method, frames, scratchNeeded(method),
                parameterWords(method));
        CodeEmitter out = new CodeEmitter(new MethodImplementationBuilder(registers.registerCount()));
        MethodContext context = new MethodContext(owner, method.name, method.desc, privateMethods, registers, out);
        moveParameters(frames[0], context);
        emitBody(method, frames, context);
        return out.builder().getMethodImplementation();
    }

    private static void refuseUnsupported(String owner, MethodNode method) throws ConversionException {
        for (AbstractInsnNode insn : method.instructions) {
            switch (insn.getOpcode()) {
                case INVOKEDYNAMIC:
                    throw ConversionException.inMethod(owner, method.name, method.desc,
                            "invokedynamic left after desugaring has no Dalvik format 035 form");
                case JSR: case RET:
                    throw ConversionException.inMethod(owner, method.name, method.desc,
                            "jsr/ret subroutines (class files older than Java 6) are not supported; recompile the source");
                default:
                    break;
            }
        }
    }

    private static int scratchNeeded(MethodNode method) {
        int scratch = MINIMUM_SCRATCH;
        for (AbstractInsnNode insn : method.instructions) {
            if (insn instanceof MethodInsnNode) {
                scratch = Math.max(scratch, InvokeInstruction.argumentWords((MethodInsnNode) insn) + 2);
            } else if (insn instanceof MultiANewArrayInsnNode) {
                scratch = Math.max(scratch, ((MultiANewArrayInsnNode) insn).dims + 2);
            }
        }
        return scratch;
    }

    private static int parameterWords(MethodNode method) {
        int words = Type.getArgumentsAndReturnSizes(method.desc) >> 2;
        return (method.access & ACC_STATIC) != 0 ? words - 1 : words;
    }

    /** Dalvik passes arguments in the last registers; copy each to its local's register. */
    private static void moveParameters(Frame<BasicValue> entry, MethodContext context) {
        context.out.begin(context.registers.scratchCount());
        int words = context.registers.insWords();
        for (int local = 0; local < words; local++) {
            Kind kind = Kind.of(entry.getLocal(local));
            if (kind != null) {
                context.out.move(kind, context.local(local, kind), context.registers.parameter(local));
            }
        }
    }

    private static void emitBody(MethodNode method, Frame<BasicValue>[] frames, MethodContext context)
            throws ConversionException {
        CodeEmitter out = context.out;
        Set<LabelNode> handlers = Collections.newSetFromMap(new IdentityHashMap<>());
        for (TryCatchBlockNode block : method.tryCatchBlocks) {
            handlers.add(block.handler);
        }
        TryRanges tryRanges = new TryRanges(method, out);
        InstructionTranslator translator = new InstructionTranslator(context);
        for (int index = 0; index < method.instructions.size(); index++) {
            AbstractInsnNode insn = method.instructions.get(index);
            if (insn instanceof LabelNode) {
                out.place(out.label((LabelNode) insn));
                if (handlers.contains(insn) && frames[index] != null) {
                    tryRanges.enter(index);
                    out.begin(context.registers.scratchCount());
                    int target = out.write(Kind.REF, context.stack(0, Kind.REF), 8);
                    out.add(new BuilderInstruction11x(Opcode.MOVE_EXCEPTION, target));
                    out.commit();
                }
            } else if (insn instanceof LineNumberNode) {
                out.builder().addLineNumber(((LineNumberNode) insn).line);
            } else if (insn.getOpcode() >= 0 && frames[index] != null) {
                tryRanges.enter(index);
                out.begin(context.registers.scratchCount());
                translator.translate(insn, frames[index]);
            }
        }
        tryRanges.close();
        context.emitPayloads();
    }
}
