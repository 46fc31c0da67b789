package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import org.jf.dexlib2.Opcode;
import org.jf.dexlib2.builder.instruction.BuilderInstruction10t;
import org.jf.dexlib2.builder.instruction.BuilderInstruction10x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction11x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction12x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction21c;
import org.jf.dexlib2.builder.instruction.BuilderInstruction21t;
import org.jf.dexlib2.builder.instruction.BuilderInstruction22b;
import org.jf.dexlib2.builder.instruction.BuilderInstruction22s;
import org.jf.dexlib2.builder.instruction.BuilderInstruction22t;
import org.jf.dexlib2.builder.instruction.BuilderInstruction23x;
import org.jf.dexlib2.immutable.reference.ImmutableStringReference;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.FieldInsnNode;
import org.objectweb.asm.tree.IincInsnNode;
import org.objectweb.asm.tree.IntInsnNode;
import org.objectweb.asm.tree.JumpInsnNode;
import org.objectweb.asm.tree.LdcInsnNode;
import org.objectweb.asm.tree.LookupSwitchInsnNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.MultiANewArrayInsnNode;
import org.objectweb.asm.tree.TableSwitchInsnNode;
import org.objectweb.asm.tree.TypeInsnNode;
import org.objectweb.asm.tree.VarInsnNode;
import org.objectweb.asm.tree.analysis.BasicValue;
import org.objectweb.asm.tree.analysis.Frame;

/** Translates one reachable JVM instruction, given the analysed frame before it. */
final class InstructionTranslator {
    /** Kinds in the order the JVM numbers its typed load, store and return opcodes. */
    private static final Kind[] TYPED = {Kind.INT, Kind.LONG, Kind.FLOAT, Kind.DOUBLE, Kind.REF};
    private static final Opcode[] IF_ZERO = {
        Opcode.IF_EQZ, Opcode.IF_NEZ, Opcode.IF_LTZ, Opcode.IF_GEZ, Opcode.IF_GTZ, Opcode.IF_LEZ};
    private static final Opcode[] IF_COMPARE = {
        Opcode.IF_EQ, Opcode.IF_NE, Opcode.IF_LT, Opcode.IF_GE, Opcode.IF_GT, Opcode.IF_LE};

    private final MethodContext context;
    private final CodeEmitter out;
    private final ObjectInstructions objects;

    InstructionTranslator(MethodContext context) {
        this.context = context;
        this.out = context.out;
        this.objects = new ObjectInstructions(context);
    }

    void translate(AbstractInsnNode insn, Frame<BasicValue> frame) throws ConversionException {
        int opcode = insn.getOpcode();
        int size = frame.getStackSize();
        int top = size - 1;
        if (opcode >= ACONST_NULL && opcode <= LDC) {
            constant(insn, size);
        } else if (opcode >= ILOAD && opcode <= ALOAD) {
            Kind kind = TYPED[opcode - ILOAD];
            out.move(kind, context.stack(size, kind), context.local(((VarInsnNode) insn).var, kind));
        } else if (opcode >= IALOAD && opcode <= SALOAD) {
            objects.arrayLoad(opcode, frame);
        } else if (opcode >= ISTORE && opcode <= ASTORE) {
            Kind kind = TYPED[opcode - ISTORE];
            out.move(kind, context.local(((VarInsnNode) insn).var, kind), context.stack(top, kind));
        } else if (opcode >= IASTORE && opcode <= SASTORE) {
            objects.arrayStore(opcode, frame);
        } else if (StackShuffle.handles(opcode)) {
            StackShuffle.translate(context, opcode, frame);
        } else if (OpcodeTables.binary(opcode) != null) {
            binary(OpcodeTables.binary(opcode), top);
        } else if (OpcodeTables.unary(opcode) != null) {
            unary(OpcodeTables.unary(opcode), top);
        } else if (opcode == IINC) {
            increment((IincInsnNode) insn);
        } else if (opcode >= IFEQ && opcode <= IFLE) {
            branchOnZero(IF_ZERO[opcode - IFEQ], Kind.INT, (JumpInsnNode) insn, top);
        } else if (opcode >= IF_ICMPEQ && opcode <= IF_ICMPLE) {
            branchOnCompare(IF_COMPARE[opcode - IF_ICMPEQ], Kind.INT, (JumpInsnNode) insn, top);
        } else if (opcode == IF_ACMPEQ || opcode == IF_ACMPNE) {
            branchOnCompare(IF_COMPARE[opcode - IF_ACMPEQ], Kind.REF, (JumpInsnNode) insn, top);
        } else if (opcode == IFNULL || opcode == IFNONNULL) {
            branchOnZero(IF_ZERO[opcode - IFNULL], Kind.REF, (JumpInsnNode) insn, top);
        } else if (opcode >= IRETURN && opcode <= RETURN) {
            returnValue(opcode, top);
        } else {
            other(insn, frame);
        }
    }

    private void other(AbstractInsnNode insn, Frame<BasicValue> frame) throws ConversionException {
        switch (insn.getOpcode()) {
            case NOP: case POP: case POP2:
                return;
            case GOTO:
                out.add(new BuilderInstruction10t(Opcode.GOTO, out.label(((JumpInsnNode) insn).label)));
                return;
            case TABLESWITCH:
                SwitchInstruction.table(context, (TableSwitchInsnNode) insn, frame);
                return;
            case LOOKUPSWITCH:
                SwitchInstruction.lookup(context, (LookupSwitchInsnNode) insn, frame);
                return;
            case GETSTATIC: case PUTSTATIC: case GETFIELD: case PUTFIELD:
                objects.field((FieldInsnNode) insn, frame);
                return;
            case INVOKEVIRTUAL: case INVOKESPECIAL: case INVOKESTATIC: case INVOKEINTERFACE:
                InvokeInstruction.translate(context, (MethodInsnNode) insn, frame);
                return;
            case NEW:
                objects.newInstance((TypeInsnNode) insn, frame);
                return;
            case NEWARRAY:
                objects.newArray(ObjectInstructions.primitiveArray((IntInsnNode) insn), frame);
                return;
            case ANEWARRAY:
                objects.newArray("[" + References.descriptorOf(((TypeInsnNode) insn).desc), frame);
                return;
            case ARRAYLENGTH:
                objects.arrayLength(frame);
                return;
            case ATHROW:
                objects.onReference(Opcode.THROW, frame);
                return;
            case MONITORENTER:
                objects.monitorEnter(insn, frame);
                return;
            case MONITOREXIT:
                objects.onReference(Opcode.MONITOR_EXIT, frame);
                return;
            case CHECKCAST:
                objects.checkCast((TypeInsnNode) insn, frame);
                return;
            case INSTANCEOF:
                objects.instanceOf((TypeInsnNode) insn, frame);
                return;
            case MULTIANEWARRAY:
                objects.multiNewArray((MultiANewArrayInsnNode) insn, frame);
                return;
            default:
                throw context.failure("unsupported instruction (opcode " + insn.getOpcode() + ")");
        }
    }

    private void constant(AbstractInsnNode insn, int size) throws ConversionException {
        int opcode = insn.getOpcode();
        if (opcode == ACONST_NULL) {
            out.constInt(Kind.REF, context.stack(size, Kind.REF), 0);
        } else if (opcode >= ICONST_M1 && opcode <= ICONST_5) {
            out.constInt(Kind.INT, context.stack(size, Kind.INT), opcode - ICONST_0);
        } else if (opcode == LCONST_0 || opcode == LCONST_1) {
            out.constWide(Kind.LONG, context.stack(size, Kind.LONG), opcode - LCONST_0);
        } else if (opcode >= FCONST_0 && opcode <= FCONST_2) {
            out.constInt(Kind.FLOAT, context.stack(size, Kind.FLOAT), Float.floatToRawIntBits(opcode - FCONST_0));
        } else if (opcode == DCONST_0 || opcode == DCONST_1) {
            out.constWide(Kind.DOUBLE, context.stack(size, Kind.DOUBLE),
                    Double.doubleToRawLongBits(opcode - DCONST_0));
        } else if (opcode == BIPUSH || opcode == SIPUSH) {
            out.constInt(Kind.INT, context.stack(size, Kind.INT), ((IntInsnNode) insn).operand);
        } else {
            loadConstant(((LdcInsnNode) insn).cst, size);
        }
    }

    private void loadConstant(Object value, int size) throws ConversionException {
        if (value instanceof Integer) {
            out.constInt(Kind.INT, context.stack(size, Kind.INT), (Integer) value);
        } else if (value instanceof Float) {
            out.constInt(Kind.FLOAT, context.stack(size, Kind.FLOAT), Float.floatToRawIntBits((Float) value));
        } else if (value instanceof Long) {
            out.constWide(Kind.LONG, context.stack(size, Kind.LONG), (Long) value);
        } else if (value instanceof Double) {
            out.constWide(Kind.DOUBLE, context.stack(size, Kind.DOUBLE), Double.doubleToRawLongBits((Double) value));
        } else if (value instanceof String) {
            int target = out.write(Kind.REF, context.stack(size, Kind.REF), 8);
            out.add(new BuilderInstruction21c(Opcode.CONST_STRING, target,
                    new ImmutableStringReference((String) value)));
            out.commit();
        } else if (value instanceof Type && ((Type) value).getSort() != Type.METHOD) {
            int target = out.write(Kind.REF, context.stack(size, Kind.REF), 8);
            out.add(new BuilderInstruction21c(Opcode.CONST_CLASS, target,
                    References.type(((Type) value).getDescriptor())));
            out.commit();
        } else {
            throw context.failure("constant " + value + " needs method handles, which Dalvik format 035 lacks");
        }
    }

    private void binary(OpcodeTables.Operation operation, int top) {
        int left = out.read(operation.left, context.stack(top - 1, operation.left), 8);
        int right = out.read(operation.right, context.stack(top, operation.right), 8);
        int target = out.write(operation.result, context.stack(top - 1, operation.result), 8);
        out.add(new BuilderInstruction23x(operation.opcode, target, left, right));
        out.commit();
    }

    private void unary(OpcodeTables.Operation operation, int top) {
        int operand = out.read(operation.left, context.stack(top, operation.left), 4);
        int target = out.write(operation.result, context.stack(top, operation.result), 4);
        out.add(new BuilderInstruction12x(operation.opcode, target, operand));
        out.commit();
    }

    private void increment(IincInsnNode insn) {
        int register = context.local(insn.var, Kind.INT);
        boolean small = insn.incr == (byte) insn.incr;
        int bits = small ? 8 : 4;
        int operand = out.read(Kind.INT, register, bits);
        int target = out.write(Kind.INT, register, bits);
        if (small) {
            out.add(new BuilderInstruction22b(Opcode.ADD_INT_LIT8, target, operand, insn.incr));
        } else {
            out.add(new BuilderInstruction22s(Opcode.ADD_INT_LIT16, target, operand, insn.incr));
        }
        out.commit();
    }

    private void branchOnZero(Opcode opcode, Kind kind, JumpInsnNode insn, int top) {
        int operand = out.read(kind, context.stack(top, kind), 8);
        out.add(new BuilderInstruction21t(opcode, operand, out.label(insn.label)));
    }

    private void branchOnCompare(Opcode opcode, Kind kind, JumpInsnNode insn, int top) {
        int left = out.read(kind, context.stack(top - 1, kind), 4);
        int right = out.read(kind, context.stack(top, kind), 4);
        out.add(new BuilderInstruction22t(opcode, left, right, out.label(insn.label)));
    }

    private void returnValue(int opcode, int top) {
        if (opcode == RETURN) {
            out.add(new BuilderInstruction10x(Opcode.RETURN_VOID));
            return;
        }
        Kind kind = TYPED[opcode - IRETURN];
        Opcode dalvik = kind == Kind.REF ? Opcode.RETURN_OBJECT : kind.isWide() ? Opcode.RETURN_WIDE : Opcode.RETURN;
        out.add(new BuilderInstruction11x(dalvik, out.read(kind, context.stack(top, kind), 8)));
    }
}
