package com.marrowfen.dx.check;

import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.jf.dexlib2.Opcode;
import org.jf.dexlib2.iface.instruction.FiveRegisterInstruction;
import org.jf.dexlib2.iface.instruction.Instruction;
import org.jf.dexlib2.iface.instruction.OneRegisterInstruction;
import org.jf.dexlib2.iface.instruction.ReferenceInstruction;
import org.jf.dexlib2.iface.instruction.RegisterRangeInstruction;
import org.jf.dexlib2.iface.instruction.ThreeRegisterInstruction;
import org.jf.dexlib2.iface.instruction.TwoRegisterInstruction;
import org.jf.dexlib2.iface.reference.FieldReference;
import org.jf.dexlib2.iface.reference.MethodReference;

/** The registers an instruction reads, each with what the verifier requires it to hold. */
final class OperandReads {
    /** One register read by an instruction. */
    static final class Read {
        final int register;
        final Expect expect;

        Read(int register, Expect expect) {
            this.register = register;
            this.expect = expect;
        }
    }

    private static final Pattern ARITHMETIC =
            Pattern.compile("(ADD|SUB|MUL|DIV|REM|AND|OR|XOR|SHL|SHR|USHR)_(INT|LONG|FLOAT|DOUBLE)");
    private static final Pattern UNARY = Pattern.compile("(NEG|NOT)_(INT|LONG|FLOAT|DOUBLE)");
    private static final Pattern CONVERSION = Pattern.compile("(INT|LONG|FLOAT|DOUBLE)_TO_[A-Z]+");
    private static final Pattern COMPARE = Pattern.compile("CMP[LG]?_(LONG|FLOAT|DOUBLE)");

    private final List<Read> reads = new ArrayList<>();

    private OperandReads() {
    }

    static List<Read> of(Instruction insn) {
        OperandReads operands = new OperandReads();
        operands.collect(insn);
        return operands.reads;
    }

    private void add(int register, Expect expect) {
        reads.add(new Read(register, expect));
    }

    private static int a(Instruction insn) {
        return ((OneRegisterInstruction) insn).getRegisterA();
    }

    private static int b(Instruction insn) {
        return ((TwoRegisterInstruction) insn).getRegisterB();
    }

    private static int c(Instruction insn) {
        return ((ThreeRegisterInstruction) insn).getRegisterC();
    }

    private static Expect ofType(String name) {
        return name.equals("INT") ? Expect.INT : name.equals("LONG") ? Expect.LONG
                : name.equals("FLOAT") ? Expect.FLOAT : Expect.DOUBLE;
    }

    private void collect(Instruction insn) {
        Opcode opcode = insn.getOpcode();
        String name = opcode.name();
        Matcher m;
        if ((m = ARITHMETIC.matcher(name)).matches()) {
            Expect type = ofType(m.group(2));
            add(b(insn), type);
            add(c(insn), m.group(1).startsWith("SH") || m.group(1).equals("USHR") ? Expect.INT : type);
        } else if (name.endsWith("_LIT8") || name.endsWith("_LIT16")) {
            add(b(insn), Expect.INT);
        } else if ((m = UNARY.matcher(name)).matches() || (m = CONVERSION.matcher(name)).matches()) {
            add(b(insn), ofType(m.group(m.groupCount() == 2 ? 2 : 1)));
        } else if ((m = COMPARE.matcher(name)).matches()) {
            add(b(insn), ofType(m.group(1)));
            add(c(insn), ofType(m.group(1)));
        } else if (name.startsWith("INVOKE_")) {
            invoke(insn);
        } else {
            other(insn, opcode, name);
        }
    }

    private void other(Instruction insn, Opcode opcode, String name) {
        switch (opcode) {
            case MOVE: case MOVE_FROM16: case MOVE_16:
                add(b(insn), Expect.SINGLE);
                break;
            case MOVE_WIDE: case MOVE_WIDE_FROM16: case MOVE_WIDE_16:
                add(b(insn), Expect.WIDE);
                break;
            case MOVE_OBJECT: case MOVE_OBJECT_FROM16: case MOVE_OBJECT_16:
                add(b(insn), Expect.ANY_REF);
                break;
            case RETURN:
                add(a(insn), Expect.SINGLE);
                break;
            case RETURN_WIDE:
                add(a(insn), Expect.WIDE);
                break;
            case RETURN_OBJECT: case MONITOR_ENTER: case MONITOR_EXIT: case THROW: case CHECK_CAST:
                add(a(insn), Expect.REF);
                break;
            case INSTANCE_OF: case ARRAY_LENGTH:
                add(b(insn), Expect.REF);
                break;
            case NEW_ARRAY:
                add(b(insn), Expect.INT);
                break;
            case PACKED_SWITCH: case SPARSE_SWITCH:
            case IF_LTZ: case IF_GEZ: case IF_GTZ: case IF_LEZ:
                add(a(insn), Expect.INT);
                break;
            case IF_EQZ: case IF_NEZ:
                add(a(insn), Expect.INT_OR_REF);
                break;
            case IF_EQ: case IF_NE:
                add(a(insn), Expect.INT_OR_REF);
                add(b(insn), Expect.INT_OR_REF);
                break;
            case IF_LT: case IF_GE: case IF_GT: case IF_LE:
                add(a(insn), Expect.INT);
                add(b(insn), Expect.INT);
                break;
            default:
                fieldOrArray(insn, name);
        }
    }

    private void fieldOrArray(Instruction insn, String name) {
        if (name.startsWith("AGET")) {
            add(b(insn), Expect.REF);
            add(c(insn), Expect.INT);
        } else if (name.startsWith("APUT")) {
            add(a(insn), valueOf(name));
            add(b(insn), Expect.REF);
            add(c(insn), Expect.INT);
        } else if (name.startsWith("IGET")) {
            add(b(insn), Expect.REF);
        } else if (name.startsWith("IPUT") || name.startsWith("SPUT")) {
            String type = ((FieldReference) ((ReferenceInstruction) insn).getReference()).getType();
            add(a(insn), Expect.ofDescriptor(type.charAt(0)));
            if (name.startsWith("IPUT")) {
                add(b(insn), Expect.STORE_TARGET);
            }
        }
    }

    private static Expect valueOf(String name) {
        if (name.endsWith("_WIDE")) {
            return Expect.WIDE;
        }
        if (name.endsWith("_OBJECT")) {
            return Expect.REF;
        }
        return name.endsWith("_BOOLEAN") || name.endsWith("_BYTE") || name.endsWith("_CHAR") || name.endsWith("_SHORT")
                ? Expect.INT : Expect.SINGLE;
    }

    private void invoke(Instruction insn) {
        MethodReference method = (MethodReference) ((ReferenceInstruction) insn).getReference();
        List<Integer> registers = new ArrayList<>();
        if (insn instanceof RegisterRangeInstruction) {
            RegisterRangeInstruction range = (RegisterRangeInstruction) insn;
            for (int i = 0; i < range.getRegisterCount(); i++) {
                registers.add(range.getStartRegister() + i);
            }
        } else {
            FiveRegisterInstruction five = (FiveRegisterInstruction) insn;
            int[] all = {five.getRegisterC(), five.getRegisterD(), five.getRegisterE(), five.getRegisterF(),
                five.getRegisterG()};
            for (int i = 0; i < five.getRegisterCount(); i++) {
                registers.add(all[i]);
            }
        }
        int word = 0;
        if (!insn.getOpcode().name().startsWith("INVOKE_STATIC")) {
            boolean constructor = method.getName().equals("<init>");
            add(registers.get(word++), constructor ? Expect.UNINIT : Expect.REF);
        }
        for (CharSequence parameter : method.getParameterTypes()) {
            Expect expect = Expect.ofDescriptor(parameter.charAt(0));
            add(registers.get(word), expect);
            word += expect.isWide() ? 2 : 1;
        }
    }
}
