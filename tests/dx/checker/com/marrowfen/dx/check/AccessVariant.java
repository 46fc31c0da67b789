package com.marrowfen.dx.check;

import org.jf.dexlib2.analysis.AnalyzedInstruction;
import org.jf.dexlib2.analysis.RegisterType;
import org.jf.dexlib2.iface.instruction.Instruction;
import org.jf.dexlib2.iface.instruction.ReferenceInstruction;
import org.jf.dexlib2.iface.instruction.TwoRegisterInstruction;
import org.jf.dexlib2.iface.reference.FieldReference;

/**
 * Field and array accesses must use the variant of the accessed type (iget-boolean for a
 * boolean field, aput-byte for a byte array, and so on); the verifier rejects any other.
 */
final class AccessVariant {
    private AccessVariant() {
    }

    /** A description of the mismatch, or null when the variant fits or cannot be judged. */
    static String fault(AnalyzedInstruction analyzed) {
        Instruction insn = analyzed.getInstruction();
        String name = insn.getOpcode().name();
        char type;
        if (name.matches("[IS](GET|PUT)(_[A-Z]+)?")) {
            type = ((FieldReference) ((ReferenceInstruction) insn).getReference()).getType().charAt(0);
        } else if (name.matches("A(GET|PUT)(_[A-Z]+)?")) {
            RegisterType array = analyzed.getPreInstructionRegisterType(((TwoRegisterInstruction) insn).getRegisterB());
            if (array.category != RegisterType.REFERENCE || !array.type.getType().startsWith("[")) {
                return null;
            }
            type = array.type.getType().charAt(1);
        } else {
            return null;
        }
        String variant = name.substring(name.indexOf('_') < 0 ? name.length() : name.indexOf('_'));
        return variant.equals(variantFor(type)) ? null : "accesses a value of type " + type;
    }

    private static String variantFor(char type) {
        switch (type) {
            case 'Z': return "_BOOLEAN";
            case 'B': return "_BYTE";
            case 'C': return "_CHAR";
            case 'S': return "_SHORT";
            case 'J': case 'D': return "_WIDE";
            case 'L': case '[': return "_OBJECT";
            default: return "";
        }
    }
}
