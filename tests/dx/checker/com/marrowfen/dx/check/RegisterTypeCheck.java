package com.marrowfen.dx.check;

import java.io.File;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import org.jf.dexlib2.DexFileFactory;
import org.jf.dexlib2.Opcodes;
import org.jf.dexlib2.analysis.AnalysisException;
import org.jf.dexlib2.analysis.AnalyzedInstruction;
import org.jf.dexlib2.analysis.ClassPath;
import org.jf.dexlib2.analysis.DexClassProvider;
import org.jf.dexlib2.analysis.MethodAnalyzer;
import org.jf.dexlib2.analysis.RegisterType;
import org.jf.dexlib2.iface.ClassDef;
import org.jf.dexlib2.iface.DexFile;
import org.jf.dexlib2.iface.ExceptionHandler;
import org.jf.dexlib2.iface.Method;
import org.jf.dexlib2.iface.MethodImplementation;
import org.jf.dexlib2.iface.TryBlock;
import org.jf.dexlib2.iface.instruction.Instruction;

/**
 * Checks a dex file against the register rules of Android's verifier, as far as dexlib2's
 * Dalvik type analysis can tell them: every register an instruction reads holds a value of the
 * kind the instruction needs (never an undefined or conflicting one), wide values keep their
 * pairs, uninitialised objects are only moved or constructed (and constructors only run on
 * them), field and array accesses use the variant of their type, move-result follows a call
 * and move-exception starts a handler. Prints each fault; exits 1 when there is any.
 */
public final class RegisterTypeCheck {
    private final List<String> faults = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        DexFile dex = DexFileFactory.loadDexFile(new File(args[0]), Opcodes.forApi(15));
        ClassPath classPath = new ClassPath(List.of(new DexClassProvider(dex)), false, ClassPath.NOT_ART);
        RegisterTypeCheck check = new RegisterTypeCheck();
        int methods = 0;
        for (ClassDef classDef : dex.getClasses()) {
            for (Method method : classDef.getMethods()) {
                if (method.getImplementation() != null) {
                    check.method(classPath, method);
                    methods++;
                }
            }
        }
        check.faults.forEach(System.out::println);
        System.out.println(check.faults.size() + " register faults in " + methods + " methods");
        System.exit(check.faults.isEmpty() ? 0 : 1);
    }

    private void method(ClassPath classPath, Method method) {
        String where = method.getDefiningClass() + "->" + method.getName() + method.getParameterTypes()
                + method.getReturnType();
        MethodAnalyzer analyzer;
        try {
            analyzer = new MethodAnalyzer(classPath, method, null, false);
        } catch (AnalysisException e) {
            faults.add(where + ": " + e.getMessage());
            return;
        }
        if (analyzer.getAnalysisException() != null) {
            faults.add(where + ": " + analyzer.getAnalysisException().getMessage());
            return;
        }
        Set<Integer> handlers = handlerAddresses(method.getImplementation());
        List<AnalyzedInstruction> instructions = analyzer.getAnalyzedInstructions();
        for (int i = 0; i < instructions.size(); i++) {
            AnalyzedInstruction analyzed = instructions.get(i);
            Instruction insn = analyzed.getInstruction();
            String at = where + " @" + analyzer.getInstructionAddress(analyzed) + " " + insn.getOpcode().name;
            if (insn.getOpcode().name.startsWith("move-result")
                    && (i == 0 || !instructions.get(i - 1).getInstruction().getOpcode().name.startsWith("invoke"))) {
                faults.add(at + ": does not follow a call");
            }
            if (insn.getOpcode().name.equals("move-exception")
                    && !handlers.contains(analyzer.getInstructionAddress(analyzed))) {
                faults.add(at + ": does not start an exception handler");
            }
            if (analyzed.getPredecessorCount() == 0 && !analyzed.isBeginningInstruction()) {
                continue;
            }
            String variantFault = AccessVariant.fault(analyzed);
            if (variantFault != null) {
                faults.add(at + ": " + variantFault);
            }
            for (OperandReads.Read read : OperandReads.of(insn)) {
                RegisterType low = analyzed.getPreInstructionRegisterType(read.register);
                RegisterType high = read.expect.isWide() && read.register + 1 < analyzed.getRegisterCount()
                        ? analyzed.getPreInstructionRegisterType(read.register + 1) : RegisterType.UNKNOWN_TYPE;
                if (!read.expect.accepts(low, high)) {
                    faults.add(at + ": v" + read.register + " holds " + low + (read.expect.isWide() ? "/" + high : "")
                            + ", needs " + read.expect);
                }
            }
        }
    }

    private static Set<Integer> handlerAddresses(MethodImplementation implementation) {
        Set<Integer> addresses = new HashSet<>();
        for (TryBlock<? extends ExceptionHandler> tryBlock : implementation.getTryBlocks()) {
            for (ExceptionHandler handler : tryBlock.getExceptionHandlers()) {
                addresses.add(handler.getHandlerCodeAddress());
            }
        }
        return addresses;
    }
}
