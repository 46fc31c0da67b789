package com.marrowfen.dx;

import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;
import org.jf.dexlib2.AnnotationVisibility;
import org.jf.dexlib2.immutable.ImmutableAnnotation;
import org.jf.dexlib2.immutable.ImmutableAnnotationElement;
import org.jf.dexlib2.immutable.value.ImmutableAnnotationEncodedValue;
import org.objectweb.asm.Opcodes;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AnnotationNode;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.MethodNode;

/**
 * Runtime-visible annotations (RUNTIME retention) on classes, fields, methods and parameters,
 * which reflection reads, and the element defaults of an annotation type. Build-time (CLASS
 * retention) annotations are left out, as D8 leaves them out.
 */
final class RuntimeAnnotations {
    private RuntimeAnnotations() {
    }

    static void addTo(Set<ImmutableAnnotation> annotations, List<AnnotationNode> visible) {
        if (visible != null) {
            for (AnnotationNode annotation : visible) {
                annotations.add(new ImmutableAnnotation(AnnotationVisibility.RUNTIME, annotation.desc,
                        AnnotationValues.elements(annotation)));
            }
        }
    }

    /**
     * The annotations of each parameter. A class file may annotate fewer parameters than the
     * descriptor has (javac leaves out an inner class constructor's outer instance); as the JVM's
     * reflection does, the annotated ones are then the last ones.
     */
    static List<Set<ImmutableAnnotation>> parameters(MethodNode method) {
        int count = Type.getArgumentTypes(method.desc).length;
        List<Set<ImmutableAnnotation>> parameters = new ArrayList<>();
        for (int i = 0; i < count; i++) {
            parameters.add(new LinkedHashSet<>());
        }
        List<AnnotationNode>[] visible = method.visibleParameterAnnotations;
        if (visible != null) {
            int annotable = method.visibleAnnotableParameterCount == 0 ? visible.length
                    : method.visibleAnnotableParameterCount;
            int shift = Math.max(0, count - annotable);
            for (int i = 0; i < visible.length && i + shift < count; i++) {
                addTo(parameters.get(i + shift), visible[i]);
            }
        }
        return parameters;
    }

    /** An annotation type's defaults, as Dalvik keeps them: one annotation of the type itself. */
    static void addDefaults(Set<ImmutableAnnotation> annotations, ClassNode node) {
        if ((node.access & Opcodes.ACC_ANNOTATION) == 0) {
            return;
        }
        List<ImmutableAnnotationElement> defaults = new ArrayList<>();
        for (MethodNode method : node.methods) {
            if (method.annotationDefault != null) {
                defaults.add(new ImmutableAnnotationElement(method.name, AnnotationValues.of(method.annotationDefault)));
            }
        }
        if (!defaults.isEmpty()) {
            annotations.add(new ImmutableAnnotation(AnnotationVisibility.SYSTEM, "Ldalvik/annotation/AnnotationDefault;",
                    Collections.singletonList(new ImmutableAnnotationElement("value",
                            new ImmutableAnnotationEncodedValue(References.descriptorOf(node.name), defaults)))));
        }
    }
}
