package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.MethodNode;

/**
 * Which interface method the JVM would run for a class that does not declare it: of the
 * superinterfaces declaring the method, the maximally specific ones, and among them the one
 * with a body (JVMS 5.4.3.3 and 5.4.6). Library types come from the running JDK; a type that
 * cannot be found counts as declaring nothing.
 */
final class InterfaceHierarchy {
    private final ProgramClasses program;
    /** Program interface methods that had a body before the interface pass, as owner.name+desc. */
    private final Set<String> programDefaults;
    private final Map<String, Set<String>> superInterfaces = new HashMap<>();

    InterfaceHierarchy(ProgramClasses program, Set<String> programDefaults) {
        this.program = program;
        this.programDefaults = programDefaults;
    }

    /** Every interface the type implements or extends, directly or not (not the type itself). */
    Set<String> allInterfaces(String type) {
        Set<String> cached = superInterfaces.get(type);
        if (cached != null) {
            return cached;
        }
        Set<String> result = new LinkedHashSet<>();
        ClassNode node = program.lookup(type);
        if (node != null) {
            for (String direct : node.interfaces) {
                result.add(direct);
                result.addAll(allInterfaces(direct));
            }
            if (node.superName != null && (node.access & ACC_INTERFACE) == 0) {
                result.addAll(allInterfaces(node.superName));
            }
        }
        superInterfaces.put(type, result);
        return result;
    }

    /**
     * The interface whose body of name+desc the JVM selects for an instance of {@code type} when
     * no class in its chain declares the method, or null when none or more than one has a body.
     */
    String selectedDefault(String type, String name, String desc) {
        List<String> declaring = new ArrayList<>();
        for (String candidate : allInterfaces(type)) {
            if (declaresInstanceMethod(candidate, name, desc)) {
                declaring.add(candidate);
            }
        }
        String selected = null;
        for (String candidate : declaring) {
            if (!hasBody(candidate, name, desc) || overriddenByAnother(candidate, declaring)) {
                continue;
            }
            if (selected != null) {
                return null;
            }
            selected = candidate;
        }
        return selected;
    }

    private boolean overriddenByAnother(String candidate, List<String> declaring) {
        for (String other : declaring) {
            if (!other.equals(candidate) && allInterfaces(other).contains(candidate)) {
                return true;
            }
        }
        return false;
    }

    private boolean declaresInstanceMethod(String type, String name, String desc) {
        ClassNode node = program.lookup(type);
        if (node == null) {
            return false;
        }
        MethodNode method = ProgramClasses.method(node, name, desc);
        return method != null && (method.access & (ACC_STATIC | ACC_PRIVATE)) == 0;
    }

    private boolean hasBody(String type, String name, String desc) {
        if (program.contains(type)) {
            return programDefaults.contains(type + "." + name + desc);
        }
        MethodNode method = ProgramClasses.method(program.lookup(type), name, desc);
        return (method.access & ACC_ABSTRACT) == 0;
    }

    /** True when the class or one of its superclasses declares this instance method itself. */
    boolean classChainDeclares(String type, String name, String desc) {
        for (String current = type; current != null; ) {
            ClassNode node = program.lookup(current);
            if (node == null) {
                return false;
            }
            MethodNode method = ProgramClasses.method(node, name, desc);
            if (method != null && (method.access & (ACC_STATIC | ACC_PRIVATE)) == 0) {
                return true;
            }
            current = node.superName;
        }
        return false;
    }
}
