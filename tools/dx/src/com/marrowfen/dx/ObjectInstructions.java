package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import org.jf.dexlib2.Opcode;
import org.jf.dexlib2.builder.instruction.BuilderInstruction11x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction12x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction21c;
import org.jf.dexlib2.builder.instruction.BuilderInstruction22c;
import org.jf.dexlib2.builder.instruction.BuilderInstruction23x;
import org.jf.dexlib2.builder.instruction.BuilderInstruction35c;
import org.jf.dexlib2.iface.reference.FieldReference;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.FieldInsnNode;
import org.objectweb.asm.tree.IntInsnNode;
import org.objectweb.asm.tree.MultiANewArrayInsnNode;
import org.objectweb.asm.tree.TypeInsnNode;
import org.objectweb.asm.tree.VarInsnNode;
import org.objectweb.asm.tree.analysis.BasicValue;
import org.objectweb.asm.tree.analysis.Frame;

/** Fields, arrays, object creation, type tests, monitors and throw. */
final class ObjectInstructions {
    private static final String ARRAY_ELEMENTS = "IJFDLBCS";
    private static final String NEWARRAY_TYPES = "ZCFDBSIJ";

    private final MethodContext context;
    private final CodeEmitter out;

    ObjectInstructions(MethodContext context) {
        this.context = context;
        this.out = context.out;
    }

    void field(FieldInsnNode insn, Frame<BasicValue> frame) {
        int top = frame.getStackSize() - 1;
        char type = insn.desc.charAt(0);
        Kind kind = Kind.of(org.objectweb.asm.Type.getType(insn.desc));
        FieldReference field = References.field(insn.owner, insn.name, insn.desc);
        switch (insn.getOpcode()) {
            case GETSTATIC: {
                int target = out.write(kind, context.stack(top + 1, kind), 8);
                out.add(new BuilderInstruction21c(OpcodeTables.staticGet(type), target, field));
                break;
            }
            case PUTSTATIC:
                out.add(new BuilderInstruction21c(OpcodeTables.staticPut(type),
                        out.read(kind, context.stack(top, kind), 8), field));
                break;
            case GETFIELD: {
                int object = out.read(Kind.REF, context.stack(top, Kind.REF), 4);
                int target = out.write(kind, context.stack(top, kind), 4);
                out.add(new BuilderInstruction22c(OpcodeTables.instanceGet(type), target, object, field));
                break;
            }
            default: {
                int value = out.read(kind, context.stack(top, kind), 4);
                int object = out.read(Kind.REF, context.stack(top - 1, Kind.REF), 4);
                out.add(new BuilderInstruction22c(OpcodeTables.instancePut(type), value, object, field));
            }
        }
        out.commit();
    }

    void arrayLoad(int opcode, Frame<BasicValue> frame) {
        int top = frame.getStackSize() - 1;
        char element = elementOf(opcode - IALOAD, frame.getStack(top - 1));
        Kind kind = elementKind(element);
        int array = out.read(Kind.REF, context.stack(top - 1, Kind.REF), 8);
        int index = out.read(Kind.INT, context.stack(top, Kind.INT), 8);
        int target = out.write(kind, context.stack(top - 1, kind), 8);
        out.add(new BuilderInstruction23x(OpcodeTables.arrayGet(element), target, array, index));
        out.commit();
    }

    void arrayStore(int opcode, Frame<BasicValue> frame) {
        int top = frame.getStackSize() - 1;
        char element = elementOf(opcode - IASTORE, frame.getStack(top - 2));
        Kind kind = elementKind(element);
        int array = out.read(Kind.REF, context.stack(top - 2, Kind.REF), 8);
        int index = out.read(Kind.INT, context.stack(top - 1, Kind.INT), 8);
        int value = out.read(kind, context.stack(top, kind), 8);
        out.add(new BuilderInstruction23x(OpcodeTables.arrayPut(element), value, array, index));
    }

    /** JVM byte-array opcodes serve boolean arrays too; Dalvik tells them apart. */
    private static char elementOf(int offset, BasicValue array) {
        char element = ARRAY_ELEMENTS.charAt(offset);
        return element == 'B' && ArrayTypeInterpreter.isBooleanArray(array) ? 'Z' : element;
    }

    private static Kind elementKind(char element) {
        return element == 'L' ? Kind.REF : Kind.of(org.objectweb.asm.Type.getType(String.valueOf(element)));
    }

    void newInstance(TypeInsnNode insn, Frame<BasicValue> frame) {
        int target = out.write(Kind.REF, context.stack(frame.getStackSize(), Kind.REF), 8);
        out.add(new BuilderInstruction21c(Opcode.NEW_INSTANCE, target, References.classType(insn.desc)));
        out.commit();
    }

    void newArray(String arrayDescriptor, Frame<BasicValue> frame) {
        int top = frame.getStackSize() - 1;
        int length = out.read(Kind.INT, context.stack(top, Kind.INT), 4);
        int target = out.write(Kind.REF, context.stack(top, Kind.REF), 4);
        out.add(new BuilderInstruction22c(Opcode.NEW_ARRAY, target, length, References.type(arrayDescriptor)));
        out.commit();
    }

    static String primitiveArray(IntInsnNode insn) {
        return "[" + NEWARRAY_TYPES.charAt(insn.operand - T_BOOLEAN);
    }

    void arrayLength(Frame<BasicValue> frame) {
        int top = frame.getStackSize() - 1;
        int array = out.read(Kind.REF, context.stack(top, Kind.REF), 4);
        int target = out.write(Kind.INT, context.stack(top, Kind.INT), 4);
        out.add(new BuilderInstruction12x(Opcode.ARRAY_LENGTH, target, array));
        out.commit();
    }

    /** throw and monitor-exit: one reference operand, nothing produced. */
    void onReference(Opcode opcode, Frame<BasicValue> frame) {
        int top = frame.getStackSize() - 1;
        out.add(new BuilderInstruction11x(opcode, out.read(Kind.REF, context.stack(top, Kind.REF), 8)));
    }

    /**
     * javac keeps the lock in a local (dup, astore, monitorenter) and unlocks through that
     * local. Android's verifier only knows a register holds the lock when it was copied
     * after the lock was taken, so the local is refreshed from the locked register.
     */
    void monitorEnter(AbstractInsnNode insn, Frame<BasicValue> frame) {
        int top = frame.getStackSize() - 1;
        int lock = out.read(Kind.REF, context.stack(top, Kind.REF), 8);
        out.add(new BuilderInstruction11x(Opcode.MONITOR_ENTER, lock));
        AbstractInsnNode store = previousInstruction(insn);
        if (store != null && store.getOpcode() == ASTORE && previousInstruction(store) != null
                && previousInstruction(store).getOpcode() == DUP) {
            out.move(Kind.REF, context.local(((VarInsnNode) store).var, Kind.REF), lock);
        }
    }

    private static AbstractInsnNode previousInstruction(AbstractInsnNode insn) {
        AbstractInsnNode previous = insn.getPrevious();
        while (previous != null && previous.getOpcode() < 0) {
            previous = previous.getPrevious();
        }
        return previous;
    }

    void checkCast(TypeInsnNode insn, Frame<BasicValue> frame) {
        int register = context.stack(frame.getStackSize() - 1, Kind.REF);
        int operand = out.read(Kind.REF, register, 8);
        out.add(new BuilderInstruction21c(Opcode.CHECK_CAST, operand, References.classType(insn.desc)));
        out.move(Kind.REF, register, operand);
    }

    void instanceOf(TypeInsnNode insn, Frame<BasicValue> frame) {
        int top = frame.getStackSize() - 1;
        int object = out.read(Kind.REF, context.stack(top, Kind.REF), 4);
        int target = out.write(Kind.INT, context.stack(top, Kind.INT), 4);
        out.add(new BuilderInstruction22c(Opcode.INSTANCE_OF, target, object, References.classType(insn.desc)));
        out.commit();
    }

    /**
     * Dalvik has no multi-dimensional allocation: build the dimension array and let
     * java.lang.reflect.Array.newInstance create the array, as the platform's own tools do.
     */
    void multiNewArray(MultiANewArrayInsnNode insn, Frame<BasicValue> frame) {
        int first = frame.getStackSize() - insn.dims;
        int dimensions = out.scratch(Kind.REF);
        int index = out.scratch(Kind.INT);
        out.constInt(Kind.INT, index, insn.dims);
        out.add(new BuilderInstruction22c(Opcode.NEW_ARRAY, dimensions, index, References.type("[I")));
        for (int i = 0; i < insn.dims; i++) {
            out.constInt(Kind.INT, index, i);
            int length = out.read(Kind.INT, context.stack(first + i, Kind.INT), 8);
            out.add(new BuilderInstruction23x(Opcode.APUT, length, dimensions, index));
        }
        String component = insn.desc.substring(insn.dims);
        int componentClass = index;
        if (component.length() == 1) {
            out.add(new BuilderInstruction21c(Opcode.SGET_OBJECT, componentClass,
                    References.field(Boxes.boxOf(component.charAt(0)), "TYPE", "Ljava/lang/Class;")));
        } else {
            out.add(new BuilderInstruction21c(Opcode.CONST_CLASS, componentClass, References.type(component)));
        }
        out.add(new BuilderInstruction35c(Opcode.INVOKE_STATIC, 2, componentClass, dimensions, 0, 0, 0,
                References.method("java/lang/reflect/Array", "newInstance",
                        "(Ljava/lang/Class;[I)Ljava/lang/Object;")));
        out.add(new BuilderInstruction11x(Opcode.MOVE_RESULT_OBJECT, dimensions));
        out.add(new BuilderInstruction21c(Opcode.CHECK_CAST, dimensions, References.type(insn.desc)));
        out.move(Kind.REF, context.stack(first, Kind.REF), dimensions);
    }
}
