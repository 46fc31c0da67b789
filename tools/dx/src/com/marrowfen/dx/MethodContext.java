package com.marrowfen.dx;

import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import org.jf.dexlib2.builder.BuilderInstruction;
import org.jf.dexlib2.builder.Label;
import org.objectweb.asm.tree.analysis.BasicValue;
import org.objectweb.asm.tree.analysis.Frame;

/** What the instruction translators of one method share. */
final class MethodContext {
    final String owner;
    final String methodName;
    final String methodDescriptor;
    final Set<String> privateMethods;
    final RegisterMap registers;
    final CodeEmitter out;
    private final List<Label> payloadLabels = new ArrayList<>();
    private final List<BuilderInstruction> payloads = new ArrayList<>();

    MethodContext(String owner, String methodName, String methodDescriptor, Set<String> privateMethods,
                  RegisterMap registers, CodeEmitter out) {
        this.owner = owner;
        this.methodName = methodName;
        this.methodDescriptor = methodDescriptor;
        this.privateMethods = privateMethods;
        this.registers = registers;
        this.out = out;
    }

    int stack(int entry, Kind kind) {
        return registers.stack(entry, kind);
    }

    int local(int index, Kind kind) {
        return registers.local(index, kind);
    }

    static Kind kindAt(Frame<BasicValue> frame, int entry) {
        return Kind.of(frame.getStack(entry));
    }

    boolean isPrivateMethodOfOwner(String methodOwner, String name, String descriptor) {
        return methodOwner.equals(owner) && privateMethods.contains(name + descriptor);
    }

    /** Switch tables go after the code; the switch instruction refers to them by label. */
    void addPayload(Label label, BuilderInstruction payload) {
        payloadLabels.add(label);
        payloads.add(payload);
    }

    void emitPayloads() {
        for (int i = 0; i < payloads.size(); i++) {
            out.place(payloadLabels.get(i));
            out.add(payloads.get(i));
        }
    }

    ConversionException failure(String reason) {
        return ConversionException.inMethod(owner, methodName, methodDescriptor, reason);
    }
}
