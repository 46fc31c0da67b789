package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.ClassNode;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.InsnNode;
import org.objectweb.asm.tree.MethodInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.VarInsnNode;

/**
 * Dalvik format 035 allows no code in interfaces but the static initialiser. As D8 does, the
 * code of each program interface I moves to a companion class {@code I$-CC}: a static method as
 * it is, a private instance method as static {@code $private$name(I, ...)}, a default method as
 * static {@code $default$name(I, ...)} while I keeps it as an abstract method (reflection still
 * lists it). Calls are rewritten: static and private calls, and super calls of a default
 * ({@code I.super.m()}), go to the companion. A class that inherited a default body from a
 * program interface gets a forwarding method that calls the companion.
 */
final class InterfaceDesugaring {
    static final String COMPANION_SUFFIX = "$-CC";
    static final String DEFAULT_PREFIX = "$default$";
    static final String PRIVATE_PREFIX = "$private$";

    private InterfaceDesugaring() {
    }

    static void apply(ProgramClasses program) throws ConversionException {
        Map<String, MethodInsnNode> staticAndPrivate = new HashMap<>();
        Set<String> defaults = new HashSet<>();
        for (ClassNode node : program.classes()) {
            if ((node.access & ACC_INTERFACE) != 0) {
                moveCode(program, node, staticAndPrivate, defaults);
            }
        }
        if (staticAndPrivate.isEmpty() && defaults.isEmpty()) {
            return;
        }
        InterfaceHierarchy hierarchy = new InterfaceHierarchy(program, defaults);
        for (ClassNode node : program.view()) {
            for (MethodNode method : node.methods) {
                rewriteCalls(program, hierarchy, method, staticAndPrivate, defaults);
            }
        }
        if (!defaults.isEmpty()) {
            addForwarders(program, hierarchy, defaults);
        }
    }

    static String companionOf(String interfaceName) {
        return interfaceName + COMPANION_SUFFIX;
    }

    private static void moveCode(ProgramClasses program, ClassNode node, Map<String, MethodInsnNode> staticAndPrivate,
                                 Set<String> defaults) throws ConversionException {
        ClassNode companion = null;
        for (Iterator<MethodNode> it = node.methods.iterator(); it.hasNext(); ) {
            MethodNode method = it.next();
            if ((method.access & (ACC_ABSTRACT | ACC_NATIVE)) != 0 || method.name.equals("<clinit>")) {
                continue;
            }
            if (companion == null) {
                companion = companion(node);
                if (program.contains(companion.name)) {
                    throw ConversionException.inClass(node.name, "the companion class " + companion.name.replace('/', '.')
                            + " that its interface code moves to is in the input already");
                }
                program.add(companion);
            }
            String key = node.name + "." + method.name + method.desc;
            boolean isStatic = (method.access & ACC_STATIC) != 0;
            String staticDesc = isStatic ? method.desc : withReceiver(node.name, method.desc);
            MethodNode moved = new MethodNode(ACC_PUBLIC | ACC_STATIC | (method.access & (ACC_SYNTHETIC | ACC_VARARGS
                    | ACC_STRICT)), method.name, staticDesc, null, method.exceptions.toArray(new String[0]));
            moved.instructions = method.instructions;
            moved.tryCatchBlocks = method.tryCatchBlocks;
            moved.maxLocals = method.maxLocals;
            moved.maxStack = method.maxStack;
            moved.localVariables = method.localVariables;
            if ((method.access & ACC_SYNCHRONIZED) != 0) {
                moved.access |= ACC_SYNCHRONIZED;
            }
            if (isStatic) {
                moved.signature = method.signature;
                moved.visibleAnnotations = method.visibleAnnotations;
                moved.visibleParameterAnnotations = method.visibleParameterAnnotations;
                moved.visibleAnnotableParameterCount = method.visibleAnnotableParameterCount;
                moved.parameters = method.parameters;
            } else if ((method.access & ACC_PRIVATE) != 0) {
                carryWithReceiver(node.name, method, moved);
            }
            if (isStatic) {
                staticAndPrivate.put(key, new MethodInsnNode(INVOKESTATIC, companion.name, method.name, staticDesc,
                        false));
                it.remove();
            } else if ((method.access & ACC_PRIVATE) != 0) {
                moved.name = PRIVATE_PREFIX + method.name;
                staticAndPrivate.put(key, new MethodInsnNode(INVOKESTATIC, companion.name, moved.name, staticDesc,
                        false));
                it.remove();
            } else {
                moved.name = DEFAULT_PREFIX + method.name;
                defaults.add(key);
                method.access |= ACC_ABSTRACT;
                method.instructions = new InsnList();
                method.tryCatchBlocks = new ArrayList<>();
                method.localVariables = null;
                method.maxLocals = 0;
                method.maxStack = 0;
            }
            companion.methods.add(moved);
        }
    }

    /**
     * A private instance method's reflection data on its static companion twin, whose first
     * parameter is the interface: signature, annotations and parameter names shift by one.
     */
    @SuppressWarnings("unchecked")
    private static void carryWithReceiver(String owner, MethodNode method, MethodNode moved) {
        moved.visibleAnnotations = method.visibleAnnotations;
        if (method.signature != null) {
            int open = method.signature.indexOf('(');
            moved.signature = method.signature.substring(0, open + 1) + "L" + owner + ";"
                    + method.signature.substring(open + 1);
        }
        if (method.visibleParameterAnnotations != null) {
            List<org.objectweb.asm.tree.AnnotationNode>[] shifted = new List[method.visibleParameterAnnotations.length + 1];
            System.arraycopy(method.visibleParameterAnnotations, 0, shifted, 1,
                    method.visibleParameterAnnotations.length);
            moved.visibleParameterAnnotations = shifted;
            moved.visibleAnnotableParameterCount = method.visibleAnnotableParameterCount == 0 ? 0
                    : method.visibleAnnotableParameterCount + 1;
        }
        if (method.parameters != null) {
            moved.parameters = new ArrayList<>();
            moved.parameters.add(new org.objectweb.asm.tree.ParameterNode("this", ACC_SYNTHETIC));
            moved.parameters.addAll(method.parameters);
        }
    }

    private static ClassNode companion(ClassNode node) {
        ClassNode companion = new ClassNode();
        companion.version = V1_8;
        companion.access = ACC_PUBLIC | ACC_FINAL | ACC_SUPER | ACC_SYNTHETIC;
        companion.name = companionOf(node.name);
        companion.superName = "java/lang/Object";
        companion.sourceFile = node.sourceFile;
        return companion;
    }

    static String withReceiver(String owner, String desc) {
        return "(L" + owner + ";" + desc.substring(1);
    }

    private static void rewriteCalls(ProgramClasses program, InterfaceHierarchy hierarchy, MethodNode method,
                                     Map<String, MethodInsnNode> staticAndPrivate, Set<String> defaults) {
        for (AbstractInsnNode insn : method.instructions) {
            if (!(insn instanceof MethodInsnNode)) {
                continue;
            }
            MethodInsnNode call = (MethodInsnNode) insn;
            MethodInsnNode target = staticAndPrivate.get(call.owner + "." + call.name + call.desc);
            if (target == null && call.getOpcode() == INVOKESPECIAL && !call.name.equals("<init>")
                    && program.isProgramInterface(call.owner)) {
                target = superDefaultCall(program, hierarchy, defaults, call);
            }
            if (target != null) {
                call.setOpcode(INVOKESTATIC);
                call.owner = target.owner;
                call.name = target.name;
                call.desc = target.desc;
                call.itf = false;
            }
        }
    }

    /** I.super.m(): the default body of m that I has or inherits, in its interface's companion. */
    private static MethodInsnNode superDefaultCall(ProgramClasses program, InterfaceHierarchy hierarchy,
                                                   Set<String> defaults, MethodInsnNode call) {
        String owner = call.owner;
        if (!defaults.contains(owner + "." + call.name + call.desc)) {
            owner = hierarchy.selectedDefault(call.owner, call.name, call.desc);
            if (owner == null || !program.contains(owner)) {
                return null;
            }
        }
        return new MethodInsnNode(INVOKESTATIC, companionOf(owner), DEFAULT_PREFIX + call.name,
                withReceiver(owner, call.desc), false);
    }

    /**
     * For each program class, the default methods the JVM would select for it that no class of its
     * chain declares and that its superclass does not already forward to the same body.
     */
    private static void addForwarders(ProgramClasses program, InterfaceHierarchy hierarchy, Set<String> defaults) {
        Map<String, List<String[]>> signaturesByInterface = new HashMap<>();
        for (String key : defaults) {
            int dot = key.indexOf('.');
            int paren = key.indexOf('(');
            signaturesByInterface.computeIfAbsent(key.substring(0, dot), k -> new ArrayList<>())
                    .add(new String[] {key.substring(dot + 1, paren), key.substring(paren)});
        }
        Map<ClassNode, List<MethodNode>> forwarders = new LinkedHashMap<>();
        for (ClassNode node : program.view()) {
            if ((node.access & ACC_INTERFACE) != 0) {
                continue;
            }
            Set<String> done = new HashSet<>();
            for (String implemented : hierarchy.allInterfaces(node.name)) {
                List<String[]> signatures = signaturesByInterface.get(implemented);
                if (signatures == null) {
                    continue;
                }
                for (String[] signature : signatures) {
                    String name = signature[0];
                    String desc = signature[1];
                    if (!done.add(name + desc) || hierarchy.classChainDeclares(node.name, name, desc)) {
                        continue;
                    }
                    String selected = hierarchy.selectedDefault(node.name, name, desc);
                    if (selected == null || !program.contains(selected)) {
                        continue;
                    }
                    if (node.superName != null && program.contains(node.superName)
                            && selected.equals(hierarchy.selectedDefault(node.superName, name, desc))) {
                        continue;
                    }
                    forwarders.computeIfAbsent(node, k -> new ArrayList<>()).add(forwarder(selected, name, desc,
                            ProgramClasses.method(program.program(selected), name, desc)));
                }
            }
        }
        for (Map.Entry<ClassNode, List<MethodNode>> entry : forwarders.entrySet()) {
            entry.getKey().methods.addAll(entry.getValue());
        }
    }

    private static MethodNode forwarder(String owner, String name, String desc, MethodNode declared) {
        MethodNode method = new MethodNode(ACC_PUBLIC | (declared.access & ACC_VARARGS), name, desc,
                declared.signature, declared.exceptions.toArray(new String[0]));
        InsnList code = method.instructions;
        code.add(new VarInsnNode(ALOAD, 0));
        int local = 1;
        for (Type argument : Type.getArgumentTypes(desc)) {
            code.add(StackSpill.load(argument, local));
            local += argument.getSize();
        }
        code.add(new MethodInsnNode(INVOKESTATIC, companionOf(owner), DEFAULT_PREFIX + name, withReceiver(owner, desc),
                false));
        code.add(new InsnNode(Type.getReturnType(desc).getOpcode(IRETURN)));
        method.maxLocals = local;
        method.maxStack = local + 1;
        return method;
    }
}
