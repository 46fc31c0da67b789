package com.marrowfen.dx;

import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.Collection;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import org.objectweb.asm.ClassReader;
import org.objectweb.asm.Opcodes;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldNode;
import org.objectweb.asm.tree.MethodNode;

/**
 * The program being converted: its classes by internal name, in input order, with the classes
 * the desugaring passes add. Classes outside the program are looked up in the running JDK as a
 * stand-in for the library, only for their place in the class hierarchy.
 */
final class ProgramClasses {
    private final Map<String, ClassNode> program = new LinkedHashMap<>();
    private final Map<String, byte[]> originals = new HashMap<>();
    private final Map<String, ClassNode> library = new HashMap<>();

    void add(ClassNode node, byte[] original) {
        program.put(node.name, node);
        if (original != null) {
            originals.put(node.name, original);
        }
    }

    /** Adds a class a desugaring pass made. */
    void add(ClassNode node) {
        add(node, null);
    }

    /** Puts a rewritten copy in the place of the class of the same name. */
    void replace(ClassNode node) {
        program.put(node.name, node);
    }

    boolean contains(String name) {
        return program.containsKey(name);
    }

    ClassNode program(String name) {
        return program.get(name);
    }

    /** The class file bytes the class was read from, or null for a class made here. */
    byte[] original(String name) {
        return originals.get(name);
    }

    /** A snapshot of the program classes, so that a pass may add classes while it walks them. */
    List<ClassNode> classes() {
        return new ArrayList<>(program.values());
    }

    Collection<ClassNode> view() {
        return program.values();
    }

    int size() {
        return program.size();
    }

    /** A name not yet taken by a program class: the base itself, or the base followed by a number. */
    String unusedName(String base, int first) {
        for (int n = first; ; n++) {
            String name = base + n;
            if (!program.containsKey(name)) {
                return name;
            }
        }
    }

    /** The class of this name in the program or, failing that, in the running JDK; null if neither has it. */
    ClassNode lookup(String name) {
        ClassNode node = program.get(name);
        if (node != null) {
            return node;
        }
        if (library.containsKey(name)) {
            return library.get(name);
        }
        ClassNode loaded = null;
        try (InputStream in = ClassLoader.getSystemResourceAsStream(name + ".class")) {
            if (in != null) {
                loaded = new ClassNode();
                new ClassReader(in).accept(loaded, ClassReader.SKIP_CODE | ClassReader.SKIP_DEBUG
                        | ClassReader.SKIP_FRAMES);
            }
        } catch (IOException | RuntimeException e) {
            loaded = null;
        }
        library.put(name, loaded);
        return loaded;
    }

    boolean isProgramInterface(String name) {
        ClassNode node = program.get(name);
        return node != null && (node.access & Opcodes.ACC_INTERFACE) != 0;
    }

    static MethodNode method(ClassNode node, String name, String descriptor) {
        for (MethodNode method : node.methods) {
            if (method.name.equals(name) && method.desc.equals(descriptor)) {
                return method;
            }
        }
        return null;
    }

    static FieldNode field(ClassNode node, String name, String descriptor) {
        for (FieldNode field : node.fields) {
            if (field.name.equals(name) && field.desc.equals(descriptor)) {
                return field;
            }
        }
        return null;
    }
}
