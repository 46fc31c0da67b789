package com.marrowfen.mobile.quirel.androidtests;

import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import org.objectweb.asm.ClassReader;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldNode;
import org.objectweb.asm.tree.MethodNode;

/**
 * The classes of one framework jar, read as they are asked for, and where a field or method is
 * found through a class's superclasses and interfaces, as the VM resolves it.
 */
final class FrameworkJar implements AutoCloseable {
    private final ZipFile jar;
    private final Map<String, ClassNode> classes = new HashMap<>();

    FrameworkJar(String path) throws IOException {
        jar = new ZipFile(path);
    }

    /** The class of that internal name (android/view/View), or null when the jar has none. */
    ClassNode find(String name) {
        return classes.computeIfAbsent(name, key -> {
            ZipEntry entry = jar.getEntry(key + ".class");
            if (entry == null) {
                return null;
            }
            try (InputStream in = jar.getInputStream(entry)) {
                ClassNode node = new ClassNode();
                new ClassReader(in).accept(node, ClassReader.SKIP_CODE | ClassReader.SKIP_DEBUG);
                return node;
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        });
    }

    /** The class and its supertypes, nearest first; the ones the jar lacks left out. */
    List<ClassNode> lineage(String name) {
        List<ClassNode> found = new ArrayList<>();
        collect(name, found);
        return found;
    }

    private void collect(String name, List<ClassNode> found) {
        ClassNode node = name == null ? null : find(name);
        if (node == null || found.contains(node)) {
            return;
        }
        found.add(node);
        collect(node.superName, found);
        for (String face : node.interfaces) {
            collect(face, found);
        }
    }

    FieldNode field(String owner, String name) {
        for (ClassNode node : lineage(owner)) {
            for (FieldNode field : node.fields) {
                if (field.name.equals(name)) {
                    return field;
                }
            }
        }
        return null;
    }

    /** A method of that name and descriptor; constructors only from the class itself. */
    MethodNode method(String owner, String name, String descriptor) {
        List<ClassNode> where = lineage(owner);
        if (name.equals("<init>") && !where.isEmpty()) {
            where = where.subList(0, 1);
        }
        for (ClassNode node : where) {
            for (MethodNode method : node.methods) {
                if (method.name.equals(name) && method.desc.equals(descriptor)) {
                    return method;
                }
            }
        }
        return null;
    }

    /**
     * Whether the class is the other or has it among its supertypes; the JDK's classes, which
     * the jar leaves out, are asked of the running JDK.
     */
    boolean isA(String name, String ancestor) {
        for (ClassNode node : lineage(name)) {
            if (node.name.equals(ancestor)) {
                return true;
            }
            List<String> parents = new ArrayList<>(node.interfaces);
            if (node.superName != null) {
                parents.add(node.superName);
            }
            for (String parent : parents) {
                if (parent.startsWith("java/") && jdkClassIsA(parent, ancestor)) {
                    return true;
                }
            }
        }
        return false;
    }

    private static boolean jdkClassIsA(String name, String ancestor) {
        try {
            return Class.forName(ancestor.replace('/', '.'), false, null)
                    .isAssignableFrom(Class.forName(name.replace('/', '.'), false, null));
        } catch (ClassNotFoundException notInTheJdk) {
            return false;
        }
    }

    @Override
    public void close() throws IOException {
        jar.close();
    }
}
