package com.marrowfen.dx;

import java.util.ArrayList;
import java.util.List;
import org.jf.dexlib2.AnnotationVisibility;
import org.jf.dexlib2.iface.value.EncodedValue;
import org.jf.dexlib2.immutable.ImmutableAnnotation;
import org.jf.dexlib2.immutable.ImmutableAnnotationElement;
import org.jf.dexlib2.immutable.reference.ImmutableMethodReference;
import org.jf.dexlib2.immutable.value.ImmutableArrayEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableIntEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableMethodEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableNullEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableStringEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableTypeEncodedValue;
import org.objectweb.asm.Opcodes;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.InnerClassNode;

/**
 * Dalvik keeps the class file's InnerClasses and EnclosingMethod attributes as system
 * annotations; reflection (getSimpleName, isAnonymousClass, getEnclosingClass) reads them.
 */
final class NestingAnnotations {
    private static final int NESTED_CLASS_FLAGS = Opcodes.ACC_PUBLIC | Opcodes.ACC_PRIVATE | Opcodes.ACC_PROTECTED
            | Opcodes.ACC_STATIC | Opcodes.ACC_FINAL | Opcodes.ACC_INTERFACE | Opcodes.ACC_ABSTRACT
            | Opcodes.ACC_SYNTHETIC | Opcodes.ACC_ANNOTATION | Opcodes.ACC_ENUM;

    private NestingAnnotations() {
    }

    static List<ImmutableAnnotation> of(ClassNode node) {
        List<ImmutableAnnotation> annotations = new ArrayList<>();
        List<EncodedValue> members = new ArrayList<>();
        for (InnerClassNode inner : node.innerClasses) {
            if (inner.name.equals(node.name)) {
                annotations.add(annotation("InnerClass",
                        element("accessFlags", new ImmutableIntEncodedValue(inner.access & NESTED_CLASS_FLAGS)),
                        element("name", inner.innerName == null ? ImmutableNullEncodedValue.INSTANCE
                                : new ImmutableStringEncodedValue(inner.innerName))));
                if (inner.outerName != null) {
                    annotations.add(annotation("EnclosingClass", typeElement(inner.outerName)));
                } else if (node.outerMethod != null) {
                    annotations.add(annotation("EnclosingMethod", element("value", new ImmutableMethodEncodedValue(
                            new ImmutableMethodReference(References.descriptorOf(node.outerClass), node.outerMethod,
                                    References.parameterTypes(node.outerMethodDesc),
                                    Type.getReturnType(node.outerMethodDesc).getDescriptor())))));
                } else if (node.outerClass != null) {
                    annotations.add(annotation("EnclosingClass", typeElement(node.outerClass)));
                }
            } else if (node.name.equals(inner.outerName)) {
                members.add(new ImmutableTypeEncodedValue(References.descriptorOf(inner.name)));
            }
        }
        if (!members.isEmpty()) {
            annotations.add(annotation("MemberClasses", element("value", new ImmutableArrayEncodedValue(members))));
        }
        return annotations;
    }

    private static ImmutableAnnotationElement typeElement(String internalName) {
        return element("value", new ImmutableTypeEncodedValue(References.descriptorOf(internalName)));
    }

    private static ImmutableAnnotationElement element(String name, EncodedValue value) {
        return new ImmutableAnnotationElement(name, value);
    }

    private static ImmutableAnnotation annotation(String name, ImmutableAnnotationElement... elements) {
        return new ImmutableAnnotation(AnnotationVisibility.SYSTEM, "Ldalvik/annotation/" + name + ";",
                java.util.Arrays.asList(elements));
    }
}
