package com.marrowfen.mobile.quirel.androidtests;

import java.io.IOException;
import java.io.InputStream;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.Objects;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import org.objectweb.asm.ClassReader;
import org.objectweb.asm.Opcodes;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldNode;
import org.objectweb.asm.tree.MethodNode;

/**
 * Checks the hand-written API stubs that the app is compiled against with the real framework of
 * the level the app targets: every class, field, method and constructor that a stub declares
 * exists there with the same descriptor and staticness, every constant has the same value, and
 * every stub class has its real superclass among its ancestors there.
 * Usage: StubsCheck STUBS_JAR FRAMEWORK_JAR
 */
public final class StubsCheck {
    private StubsCheck() {
    }

    public static void main(String[] args) throws IOException {
        List<String> problems = new ArrayList<>();
        int members = 0;
        try (ZipFile stubs = new ZipFile(args[0]); FrameworkJar real = new FrameworkJar(args[1])) {
            for (Enumeration<? extends ZipEntry> entries = stubs.entries(); entries.hasMoreElements();) {
                ZipEntry entry = entries.nextElement();
                if (!entry.getName().endsWith(".class")) {
                    continue;
                }
                ClassNode stub = new ClassNode();
                try (InputStream in = stubs.getInputStream(entry)) {
                    new ClassReader(in).accept(stub, ClassReader.SKIP_CODE | ClassReader.SKIP_DEBUG);
                }
                members += check(stub, real, problems);
            }
        }
        problems.forEach(System.out::println);
        System.out.println((problems.isEmpty() ? "every one of " : problems.size() + " problems among ") + members
                + " stub classes and members matches the framework");
        System.exit(problems.isEmpty() ? 0 : 1);
    }

    private static int check(ClassNode stub, FrameworkJar real, List<String> problems) {
        ClassNode actual = real.find(stub.name);
        if (actual == null) {
            problems.add("class " + stub.name + ": not in the framework");
            return 1;
        }
        int checked = 1;
        if ((stub.access & Opcodes.ACC_INTERFACE) != (actual.access & Opcodes.ACC_INTERFACE)) {
            problems.add("class " + stub.name + ": interface in one, class in the other");
        }
        if (stub.superName != null && !real.isA(stub.name, stub.superName)) {
            problems.add("class " + stub.name + ": does not extend " + stub.superName);
        }
        for (String face : stub.interfaces) {
            if (!real.isA(stub.name, face)) {
                problems.add("class " + stub.name + ": does not implement " + face);
            }
        }
        for (FieldNode field : stub.fields) {
            if (!visible(field.access)) {
                continue;
            }
            checked++;
            FieldNode match = real.field(stub.name, field.name);
            String where = stub.name + "." + field.name;
            if (match == null) {
                problems.add("field " + where + ": not in the framework");
            } else if (!match.desc.equals(field.desc) || isStatic(match.access) != isStatic(field.access)) {
                problems.add("field " + where + ": " + field.desc + " here, " + match.desc + " there");
            } else if (field.value != null && !Objects.equals(field.value, match.value)) {
                problems.add("constant " + where + ": " + field.value + " here, " + match.value + " there");
            }
        }
        for (MethodNode method : stub.methods) {
            if (!visible(method.access) || (method.access & (Opcodes.ACC_SYNTHETIC | Opcodes.ACC_BRIDGE)) != 0) {
                continue;
            }
            checked++;
            MethodNode match = real.method(stub.name, method.name, method.desc);
            String where = stub.name + "." + method.name + method.desc;
            if (match == null) {
                problems.add("method " + where + ": not in the framework");
            } else if (isStatic(match.access) != isStatic(method.access)) {
                problems.add("method " + where + ": static in one, not in the other");
            } else if (!visible(match.access)) {
                problems.add("method " + where + ": not public or protected there");
            }
        }
        return checked;
    }

    private static boolean visible(int access) {
        return (access & (Modifier.PUBLIC | Modifier.PROTECTED)) != 0;
    }

    private static boolean isStatic(int access) {
        return (access & Opcodes.ACC_STATIC) != 0;
    }
}
