package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import org.jf.dexlib2.iface.ClassDef;
import org.jf.dexlib2.iface.MethodImplementation;
import org.jf.dexlib2.immutable.ImmutableClassDef;
import org.jf.dexlib2.immutable.ImmutableField;
import org.jf.dexlib2.immutable.ImmutableMethod;
import org.jf.dexlib2.immutable.ImmutableMethodParameter;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldNode;
import org.objectweb.asm.tree.MethodNode;

/** One JVM class file into one Dalvik class definition. */
final class ClassTranslator {
    /** The class file version of Java 8, the newest whose code Dalvik format 035 can hold. */
    static final int NEWEST_MAJOR_VERSION = 52;

    private ClassTranslator() {
    }

    static ClassDef translate(ClassNode node) throws ConversionException {
        int major = node.version & 0xFFFF;
        if (major > NEWEST_MAJOR_VERSION) {
            throw ConversionException.inClass(node.name, "class file version " + major
                    + " is newer than Java 8 (" + NEWEST_MAJOR_VERSION + "); compile with --release 8");
        }
        if ((node.access & ACC_MODULE) != 0) {
            throw ConversionException.inClass(node.name, "module descriptors have no Dalvik form");
        }
        List<ImmutableField> fields = new ArrayList<>();
        for (FieldNode field : node.fields) {
            boolean isStatic = (field.access & ACC_STATIC) != 0;
            fields.add(new ImmutableField(References.descriptorOf(node.name), field.name, field.desc,
                    AccessFlags.ofField(field.access), isStatic ? ConstantValues.of(field.desc, field.value) : null,
                    null, null));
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
        return new ImmutableClassDef(References.descriptorOf(node.name), AccessFlags.ofClass(node.access),
                node.superName == null ? null : References.descriptorOf(node.superName),
                node.interfaces.stream().map(References::descriptorOf).collect(java.util.stream.Collectors.toList()),
                node.sourceFile, NestingAnnotations.of(node), fields, methods);
    }

    /** Dalvik format 035 allows no code in interfaces apart from the static initialiser. */
    private static void refuseInterfaceCode(ClassNode node, MethodNode method) throws ConversionException {
        boolean hasCode = (method.access & (ACC_ABSTRACT | ACC_NATIVE)) == 0;
        if ((node.access & ACC_INTERFACE) != 0 && hasCode && !method.name.equals("<clinit>")) {
            throw ConversionException.inMethod(node.name, method.name, method.desc,
                    "default and static interface methods need Dalvik format 037 (Android 7);"
                    + " this converter writes format 035");
        }
    }

    private static ImmutableMethod translateMethod(ClassNode node, Set<String> privateMethods, MethodNode method)
            throws ConversionException {
        List<ImmutableMethodParameter> parameters = new ArrayList<>();
        for (Type argument : Type.getArgumentTypes(method.desc)) {
            parameters.add(new ImmutableMethodParameter(argument.getDescriptor(), null, null));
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
                null, null, code);
    }
}
