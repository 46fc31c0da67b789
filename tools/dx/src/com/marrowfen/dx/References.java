package com.marrowfen.dx;

import java.util.ArrayList;
import java.util.List;
import org.jf.dexlib2.iface.reference.FieldReference;
import org.jf.dexlib2.iface.reference.MethodReference;
import org.jf.dexlib2.iface.reference.TypeReference;
import org.jf.dexlib2.immutable.reference.ImmutableFieldReference;
import org.jf.dexlib2.immutable.reference.ImmutableMethodReference;
import org.jf.dexlib2.immutable.reference.ImmutableTypeReference;
import org.objectweb.asm.Type;

/** Dex references built from the JVM's internal names and descriptors. */
final class References {
    private References() {
    }

    /** The descriptor of a class named internally ("a/B" or an array descriptor). */
    static String descriptorOf(String internalName) {
        return internalName.startsWith("[") ? internalName : "L" + internalName + ";";
    }

    static TypeReference type(String descriptor) {
        return new ImmutableTypeReference(descriptor);
    }

    static TypeReference classType(String internalName) {
        return type(descriptorOf(internalName));
    }

    static FieldReference field(String owner, String name, String descriptor) {
        return new ImmutableFieldReference(descriptorOf(owner), name, descriptor);
    }

    static MethodReference method(String owner, String name, String descriptor) {
        return new ImmutableMethodReference(descriptorOf(owner), name, parameterTypes(descriptor),
                Type.getReturnType(descriptor).getDescriptor());
    }

    static List<String> parameterTypes(String methodDescriptor) {
        List<String> types = new ArrayList<>();
        for (Type argument : Type.getArgumentTypes(methodDescriptor)) {
            types.add(argument.getDescriptor());
        }
        return types;
    }
}
