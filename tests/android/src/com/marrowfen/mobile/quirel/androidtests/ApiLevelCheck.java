package com.marrowfen.mobile.quirel.androidtests;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.stream.Stream;
import org.objectweb.asm.ClassReader;
import org.objectweb.asm.Opcodes;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.FieldInsnNode;
import org.objectweb.asm.tree.IntInsnNode;
import org.objectweb.asm.tree.JumpInsnNode;
import org.objectweb.asm.tree.LdcInsnNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.TypeInsnNode;
import org.objectweb.asm.tree.VarInsnNode;

/**
 * Fails when the app uses a framework class, field or method that its least level lacks, in a
 * method that does not compare Build.VERSION.SDK_INT with the level that brought it (or, for a
 * class of the app that extends such a type, where that class is made). A use's level is the
 * least of the given levels whose framework has it.
 * Usage: ApiLevelCheck MIN_LEVEL APP_CLASSES_DIR LEVEL=FRAMEWORK_JAR...
 */
public final class ApiLevelCheck {
    private static final String SDK_INT_OWNER = "android/os/Build$VERSION";

    private final TreeMap<Integer, FrameworkJar> frameworks = new TreeMap<>();
    private final int minLevel;
    private final Map<String, ClassNode> app = new HashMap<>();
    private final List<String> problems = new ArrayList<>();

    private ApiLevelCheck(int minLevel) {
        this.minLevel = minLevel;
    }

    public static void main(String[] args) throws IOException {
        ApiLevelCheck check = new ApiLevelCheck(Integer.parseInt(args[0]));
        for (int i = 2; i < args.length; i++) {
            String[] level = args[i].split("=", 2);
            check.frameworks.put(Integer.parseInt(level[0]), new FrameworkJar(level[1]));
        }
        try (Stream<Path> files = Files.walk(Paths.get(args[1]))) {
            for (Path file : (Iterable<Path>) files.filter(f -> f.toString().endsWith(".class"))::iterator) {
                ClassNode node = new ClassNode();
                try (InputStream in = Files.newInputStream(file)) {
                    new ClassReader(in).accept(node, ClassReader.SKIP_DEBUG);
                }
                check.app.put(node.name, node);
            }
        }
        int uses = 0;
        for (ClassNode node : check.app.values()) {
            for (MethodNode method : node.methods) {
                uses += check.method(node, method);
            }
        }
        check.problems.forEach(System.out::println);
        System.out.println(check.problems.size() + " unguarded uses above level " + check.minLevel + " among " + uses
                + " framework uses in " + check.app.size() + " classes");
        System.exit(check.problems.isEmpty() ? 0 : 1);
    }

    private int method(ClassNode owner, MethodNode method) {
        int guard = Math.max(guardLevel(method), classLevel(owner.name));
        int uses = 0;
        for (AbstractInsnNode insn : method.instructions) {
            String what;
            int level;
            if (insn instanceof MethodInsnNode) {
                MethodInsnNode call = (MethodInsnNode) insn;
                what = call.owner + "." + call.name + call.desc;
                level = introduced(call.owner, jar -> jar.method(call.owner, call.name, call.desc) != null);
            } else if (insn instanceof FieldInsnNode) {
                FieldInsnNode field = (FieldInsnNode) insn;
                what = field.owner + "." + field.name;
                level = introduced(field.owner, jar -> jar.field(field.owner, field.name) != null);
            } else if (insn instanceof TypeInsnNode || insn instanceof LdcInsnNode && ((LdcInsnNode) insn).cst instanceof Type) {
                String type = insn instanceof TypeInsnNode ? ((TypeInsnNode) insn).desc
                        : ((Type) ((LdcInsnNode) insn).cst).getInternalName();
                what = type;
                level = app.containsKey(type) ? classLevel(type) : introduced(type, jar -> jar.find(type) != null);
            } else {
                continue;
            }
            if (level < 0) {
                continue;
            }
            uses++;
            if (level > minLevel && level > guard) {
                problems.add(owner.name + "." + method.name + ": " + what + " needs level " + level
                        + (guard > minLevel ? ", the method checks for " + guard : ", and the method checks no level"));
            }
        }
        return uses;
    }

    private interface Has {
        boolean in(FrameworkJar jar);
    }

    /** The least level that has it; -1 for what is no framework's (the app's own, the JDK's). */
    private int introduced(String owner, Has has) {
        if (!owner.startsWith("android/") || app.containsKey(owner)) {
            return -1;
        }
        for (Map.Entry<Integer, FrameworkJar> framework : frameworks.entrySet()) {
            if (has.in(framework.getValue())) {
                return framework.getKey();
            }
        }
        problems.add(owner + ": used, and in no framework checked");
        return -1;
    }

    /** The level an app class needs for its framework supertypes; the least level when none is newer. */
    private int classLevel(String name) {
        int level = minLevel;
        for (String type = name; type != null && app.containsKey(type);) {
            ClassNode node = app.get(type);
            List<String> parents = new ArrayList<>(node.interfaces);
            parents.add(node.superName);
            for (String parent : parents) {
                if (parent != null && !app.containsKey(parent)) {
                    level = Math.max(level, introduced(parent, jar -> jar.find(parent) != null));
                }
            }
            type = node.superName;
        }
        return level;
    }

    /**
     * The highest level that the method compares Build.VERSION.SDK_INT with (read directly or
     * from a local it was stored in); the least level when it compares none.
     */
    private int guardLevel(MethodNode method) {
        Set<Integer> sdkLocals = new HashSet<>();
        int level = minLevel;
        AbstractInsnNode[] code = method.instructions.toArray();
        for (int i = 0; i + 2 < code.length; i++) {
            boolean sdk = code[i] instanceof FieldInsnNode && ((FieldInsnNode) code[i]).owner.equals(SDK_INT_OWNER)
                    && ((FieldInsnNode) code[i]).name.equals("SDK_INT")
                    || code[i].getOpcode() == Opcodes.ILOAD && sdkLocals.contains(((VarInsnNode) code[i]).var);
            if (!sdk) {
                continue;
            }
            if (code[i + 1].getOpcode() == Opcodes.ISTORE) {
                sdkLocals.add(((VarInsnNode) code[i + 1]).var);
            } else if (code[i + 1] instanceof IntInsnNode && code[i + 2] instanceof JumpInsnNode) {
                int compared = ((IntInsnNode) code[i + 1]).operand;
                int jump = code[i + 2].getOpcode();
                boolean strictlyAbove = jump == Opcodes.IF_ICMPLE || jump == Opcodes.IF_ICMPGT;
                level = Math.max(level, strictlyAbove ? compared + 1 : compared);
            }
        }
        return level;
    }
}
