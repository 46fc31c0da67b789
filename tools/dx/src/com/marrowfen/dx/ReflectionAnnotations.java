package com.marrowfen.dx;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import org.jf.dexlib2.AnnotationVisibility;
import org.jf.dexlib2.iface.value.EncodedValue;
import org.jf.dexlib2.immutable.ImmutableAnnotation;
import org.jf.dexlib2.immutable.ImmutableAnnotationElement;
import org.jf.dexlib2.immutable.value.ImmutableArrayEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableIntEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableNullEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableStringEncodedValue;
import org.jf.dexlib2.immutable.value.ImmutableTypeEncodedValue;
import org.objectweb.asm.tree.ParameterNode;

/**
 * The class file attributes that reflection reads and Dalvik keeps as system annotations:
 * Signature (generic types), Exceptions (Method.getExceptionTypes) and MethodParameters
 * (Parameter.getName, when compiled with -parameters).
 */
final class ReflectionAnnotations {
    private ReflectionAnnotations() {
    }

    /**
     * dalvik.annotation.Signature holds the signature as an array of strings, cut before each
     * class name and after it, as the platform's tools cut it, so that the pieces are shared.
     */
    static void addSignature(Set<ImmutableAnnotation> annotations, String signature) {
        if (signature == null) {
            return;
        }
        List<EncodedValue> pieces = new ArrayList<>();
        int length = signature.length();
        int at = 0;
        while (at < length) {
            int end = at + 1;
            if (signature.charAt(at) == 'L') {
                while (end < length) {
                    char c = signature.charAt(end);
                    if (c == ';') {
                        end++;
                        break;
                    }
                    if (c == '<') {
                        break;
                    }
                    end++;
                }
            } else {
                while (end < length && signature.charAt(end) != 'L') {
                    end++;
                }
            }
            pieces.add(new ImmutableStringEncodedValue(signature.substring(at, end)));
            at = end;
        }
        annotations.add(system("Signature", new ImmutableAnnotationElement("value",
                new ImmutableArrayEncodedValue(pieces))));
    }

    static void addThrows(Set<ImmutableAnnotation> annotations, List<String> exceptions) {
        if (exceptions == null || exceptions.isEmpty()) {
            return;
        }
        List<EncodedValue> types = new ArrayList<>();
        for (String exception : exceptions) {
            types.add(new ImmutableTypeEncodedValue(References.descriptorOf(exception)));
        }
        annotations.add(system("Throws", new ImmutableAnnotationElement("value", new ImmutableArrayEncodedValue(types))));
    }

    static void addMethodParameters(Set<ImmutableAnnotation> annotations, List<ParameterNode> parameters) {
        if (parameters == null || parameters.isEmpty()) {
            return;
        }
        List<EncodedValue> names = new ArrayList<>();
        List<EncodedValue> flags = new ArrayList<>();
        for (ParameterNode parameter : parameters) {
            names.add(parameter.name == null ? ImmutableNullEncodedValue.INSTANCE
                    : new ImmutableStringEncodedValue(parameter.name));
            flags.add(new ImmutableIntEncodedValue(parameter.access));
        }
        annotations.add(system("MethodParameters",
                new ImmutableAnnotationElement("names", new ImmutableArrayEncodedValue(names)),
                new ImmutableAnnotationElement("accessFlags", new ImmutableArrayEncodedValue(flags))));
    }

    private static ImmutableAnnotation system(String name, ImmutableAnnotationElement... elements) {
        return new ImmutableAnnotation(AnnotationVisibility.SYSTEM, "Ldalvik/annotation/" + name + ";",
                Arrays.asList(elements));
    }
}
