package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.List;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldNode;
import org.objectweb.asm.tree.InvokeDynamicInsnNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.TypeAnnotationNode;

/**
 * Turns the Java 8-17 language features that Dalvik format 035 cannot hold into plain class
 * file code, before translation, one pass per feature: records, string concatenation, lambdas,
 * interface code, then private access between classes (which the earlier passes also create).
 * Whatever is left that has no Dalvik form is refused here, with the class and member named.
 */
final class Desugarer {
    /** The class file version of Java 17, the newest this converter knows. */
    static final int NEWEST_MAJOR_VERSION = 61;
    private static final int PREVIEW_MINOR_VERSION = 0xFFFF;

    private Desugarer() {
    }

    static void desugar(ProgramClasses program) throws ConversionException {
        for (ClassNode node : program.view()) {
            checkVersion(node);
            refuseTypeAnnotations(node);
        }
        RecordDesugaring.apply(program);
        for (ClassNode node : program.view()) {
            StringConcatDesugaring.apply(node);
        }
        LambdaDesugaring.apply(program);
        InterfaceDesugaring.apply(program);
        NestAccessDesugaring.apply(program);
        for (ClassNode node : program.view()) {
            refuseLeftovers(node);
        }
    }

    private static void checkVersion(ClassNode node) throws ConversionException {
        int major = node.version & 0xFFFF;
        if (major > NEWEST_MAJOR_VERSION) {
            throw ConversionException.inClass(node.name, "class file version " + major + " is newer than Java 17 ("
                    + NEWEST_MAJOR_VERSION + "); compile with --release 17 or lower");
        }
        if (major >= 56 && (node.version >>> 16) == PREVIEW_MINOR_VERSION) {
            throw ConversionException.inClass(node.name, "compiled with --enable-preview; preview features have"
                    + " no fixed class file form to convert");
        }
    }

    /**
     * Type annotations that reflection can read (on a class, field or method signature) have no
     * dex form. Those inside code can never be read back at run time and are left out, as
     * build-time annotations are.
     */
    private static void refuseTypeAnnotations(ClassNode node) throws ConversionException {
        if (hasAny(node.visibleTypeAnnotations)) {
            throw ConversionException.inClass(node.name, typeAnnotationReason(node.visibleTypeAnnotations));
        }
        for (FieldNode field : node.fields) {
            if (hasAny(field.visibleTypeAnnotations)) {
                throw ConversionException.inField(node.name, field.name, typeAnnotationReason(
                        field.visibleTypeAnnotations));
            }
        }
        for (MethodNode method : node.methods) {
            if (hasAny(method.visibleTypeAnnotations)) {
                throw ConversionException.inMethod(node.name, method.name, method.desc, typeAnnotationReason(
                        method.visibleTypeAnnotations));
            }
        }
    }

    private static boolean hasAny(List<TypeAnnotationNode> annotations) {
        return annotations != null && !annotations.isEmpty();
    }

    private static String typeAnnotationReason(List<TypeAnnotationNode> annotations) {
        return "runtime-visible type annotation " + annotations.get(0).desc + " (a TYPE_USE annotation with"
                + " RUNTIME retention) has no dex form; give it CLASS retention or put it on the declaration";
    }

    /**
     * What the passes leave that dex 035 cannot run: invokedynamic of another bootstrap method,
     * and a super call of a library interface's default method (Iterator.super.remove()), which
     * Android runs only from API 24 on (program interfaces' defaults were desugared above).
     */
    private static void refuseLeftovers(ClassNode node) throws ConversionException {
        for (MethodNode method : node.methods) {
            for (AbstractInsnNode insn : method.instructions) {
                if (insn.getOpcode() == INVOKESPECIAL && ((MethodInsnNode) insn).itf) {
                    MethodInsnNode call = (MethodInsnNode) insn;
                    throw ConversionException.inMethod(node.name, method.name, method.desc, "calls the default method "
                            + call.owner.replace('/', '.') + "." + call.name + " of a library interface through super,"
                            + " which Android runs only from API 24 (7.0) on");
                }
                if (insn.getOpcode() == INVOKEDYNAMIC) {
                    InvokeDynamicInsnNode call = (InvokeDynamicInsnNode) insn;
                    throw ConversionException.inMethod(node.name, method.name, method.desc, "invokedynamic with"
                            + " bootstrap method " + call.bsm.getOwner().replace('/', '.') + "." + call.bsm.getName()
                            + " has no Dalvik format 035 form; only lambdas, method references, string"
                            + " concatenation and record methods are desugared");
                }
            }
        }
    }
}
