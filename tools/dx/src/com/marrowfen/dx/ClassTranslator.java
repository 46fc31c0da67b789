package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;
import org.jf.dexlib2.iface.ClassDef;
import org.jf.dexlib2.iface.MethodImplementation;
import org.jf.dexlib2.immutable.ImmutableAnnotation;
import org.jf.dexlib2.immutable.ImmutableClassDef;
import org.jf.dexlib2.immutable.ImmutableField;
import org.jf.dexlib2.immutable.ImmutableMethod;
import org.jf.dexlib2.immutable.ImmutableMethodParameter;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldNode;
import org.objectweb.asm.tree.MethodNode;

/** One JVM class file, desugared already, into one Dalvik class definition with its annotations. */
final class ClassTranslator {
    private ClassTranslator() {
    }

    static ClassDef translate(ClassNode node) throws ConversionException {
        List<ImmutableField> fields = new ArrayList<>();
        for (FieldNode field : node.fields) {
            boolean isStatic = (field.access & ACC_STATIC) != 0;
            Set<ImmutableAnnotation> annotations = new LinkedHashSet<>();
            try {
                RuntimeAnnotations.addTo(annotations, field.visibleAnnotations);
            } catch (IllegalArgumentException e) {
                throw ConversionException.inField(node.name, field.name, e.getMessage());
            }
            ReflectionAnnotations.addSignature(annotations, field.signature);
            fields.add(new ImmutableField(References.descriptorOf(node.name), field.name, field.desc,
                    AccessFlags.ofField(field.access), isStatic ? ConstantValues.of(field.desc, field.value) : null,
                    annotations, null));
        }
        Set<String> privateMethods = new HashSet<>();
        for (MethodNode method : node.methods) {
            if ((method.access & ACC_PRIVATE) != 0) {
                privateMethods.add(method.name + method.desc);
            }
        }
        List<ImmutableMethod> methods = new ArrayList<>();
        for (MethodNode method : node.methods) {
            refuseInterfaceCode(node, method);
            methods.add(translateMethod(node, privateMethods, method));
        }
        Set<ImmutableAnnotation> annotations = new LinkedHashSet<>(NestingAnnotations.of(node));
        try {
            RuntimeAnnotations.addTo(annotations, node.visibleAnnotations);
            RuntimeAnnotations.addDefaults(annotations, node);
        } catch (IllegalArgumentException e) {
            throw ConversionException.inClass(node.name, e.getMessage());
        }
        ReflectionAnnotations.addSignature(annotations, node.signature);
        List<String> interfaces = new ArrayList<>();
        for (String implemented : node.interfaces) {
            interfaces.add(References.descriptorOf(implemented));
        }
        return new ImmutableClassDef(References.descriptorOf(node.name), AccessFlags.ofClass(node.access),
                node.superName == null ? null : References.descriptorOf(node.superName), interfaces,
                node.sourceFile, annotations, fields, methods);
    }

    /** Dalvik format 035 allows no code in interfaces apart from the static initialiser. */
    private static void refuseInterfaceCode(ClassNode node, MethodNode method) throws ConversionException {
        boolean hasCode = (method.access & (ACC_ABSTRACT | ACC_NATIVE)) == 0;
        if ((node.access & ACC_INTERFACE) != 0 && hasCode && !method.name.equals("<clinit>")) {
            throw ConversionException.inMethod(node.name, method.name, method.desc,
                    "interface code left after desugaring; Dalvik format 035 cannot hold it");
        }
    }

    private static ImmutableMethod translateMethod(ClassNode node, Set<String> privateMethods, MethodNode method)
            throws ConversionException {
        Set<ImmutableAnnotation> annotations = new LinkedHashSet<>();
        List<Set<ImmutableAnnotation>> parameterAnnotations;
        try {
            RuntimeAnnotations.addTo(annotations, method.visibleAnnotations);
            parameterAnnotations = RuntimeAnnotations.parameters(method);
        } catch (IllegalArgumentException e) {
            throw ConversionException.inMethod(node.name, method.name, method.desc, e.getMessage());
        }
        ReflectionAnnotations.addSignature(annotations, method.signature);
        ReflectionAnnotations.addThrows(annotations, method.exceptions);
        ReflectionAnnotations.addMethodParameters(annotations, method.parameters);
        List<ImmutableMethodParameter> parameters = new ArrayList<>();
        Type[] arguments = Type.getArgumentTypes(method.desc);
        for (int i = 0; i < arguments.length; i++) {
            parameters.add(new TypedParameter(arguments[i].getDescriptor(), parameterAnnotations.get(i)));
        }
        MethodImplementation code = null;
        if ((method.access & (ACC_ABSTRACT | ACC_NATIVE)) == 0) {
            try {
                code = MethodTranslator.translate(node.name, privateMethods, method);
            } catch (RuntimeException e) {
                throw ConversionException.inMethod(node.name, method.name, method.desc, "cannot be translated: " + e);
            }
        }
        return new ImmutableMethod(References.descriptorOf(node.name), method.name, parameters,
                Type.getReturnType(method.desc).getDescriptor(), AccessFlags.ofMethod(method.name, method.access),
                annotations, null, code);
    }
}
