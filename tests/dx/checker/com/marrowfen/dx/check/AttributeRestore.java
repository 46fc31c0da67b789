package com.marrowfen.dx.check;

import java.io.File;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;
import org.jf.dexlib2.AnnotationVisibility;
import org.jf.dexlib2.DexFileFactory;
import org.jf.dexlib2.Opcodes;
import org.jf.dexlib2.iface.Annotation;
import org.jf.dexlib2.iface.AnnotationElement;
import org.jf.dexlib2.iface.ClassDef;
import org.jf.dexlib2.iface.DexFile;
import org.jf.dexlib2.iface.Field;
import org.jf.dexlib2.iface.Method;
import org.jf.dexlib2.iface.MethodParameter;
import org.jf.dexlib2.iface.reference.MethodReference;
import org.jf.dexlib2.iface.value.AnnotationEncodedValue;
import org.jf.dexlib2.iface.value.ArrayEncodedValue;
import org.jf.dexlib2.iface.value.BooleanEncodedValue;
import org.jf.dexlib2.iface.value.ByteEncodedValue;
import org.jf.dexlib2.iface.value.CharEncodedValue;
import org.jf.dexlib2.iface.value.DoubleEncodedValue;
import org.jf.dexlib2.iface.value.EncodedValue;
import org.jf.dexlib2.iface.value.EnumEncodedValue;
import org.jf.dexlib2.iface.value.FloatEncodedValue;
import org.jf.dexlib2.iface.value.IntEncodedValue;
import org.jf.dexlib2.iface.value.LongEncodedValue;
import org.jf.dexlib2.iface.value.MethodEncodedValue;
import org.jf.dexlib2.iface.value.ShortEncodedValue;
import org.jf.dexlib2.iface.value.StringEncodedValue;
import org.jf.dexlib2.iface.value.TypeEncodedValue;
import org.objectweb.asm.AnnotationVisitor;
import org.objectweb.asm.ClassReader;
import org.objectweb.asm.ClassVisitor;
import org.objectweb.asm.ClassWriter;
import org.objectweb.asm.FieldVisitor;
import org.objectweb.asm.MethodVisitor;
import org.objectweb.asm.Type;

/**
 * enjarify turns a dex back into class files without any attributes but code. This puts back,
 * from the dex's annotations, what the converter carried for reflection: runtime annotations
 * (with parameter annotations and annotation defaults), Signature, Exceptions, MethodParameters,
 * InnerClasses and EnclosingMethod, so that the round-tripped program can show by running that
 * reflection still sees them. It reads the dex with dexlib2 and is written apart from the
 * converter, so the two cannot share a mistake.
 * Usage: AttributeRestore CLASSES.dex ENJARIFIED.jar OUTPUT.jar
 */
public final class AttributeRestore {
    private static final String DALVIK = "Ldalvik/annotation/";
    private static final String HELPER = "DxRoundTripInterfaceStatics";
    private final Map<String, ClassDef> classes = new HashMap<>();
    private final Map<String, String> interfaceStatics = new java.util.LinkedHashMap<>();
    private final Map<String, Boolean> libraryInterfaces = new HashMap<>();
    private final Map<String, List<ClassDef>> localClasses = new HashMap<>();

    public static void main(String[] args) throws Exception {
        DexFile dex = DexFileFactory.loadDexFile(new File(args[0]), Opcodes.forApi(15));
        AttributeRestore restore = new AttributeRestore();
        for (ClassDef classDef : dex.getClasses()) {
            restore.classes.put(classDef.getType(), classDef);
        }
        for (ClassDef classDef : dex.getClasses()) {
            restore.noteLocalClass(classDef);
        }
        try (ZipFile in = new ZipFile(args[1]); ZipOutputStream out = new ZipOutputStream(new FileOutputStream(args[2]))) {
            for (ZipEntry entry : java.util.Collections.list(in.entries())) {
                if (entry.getName().equals(HELPER + ".class")) {
                    continue;
                }
                byte[] bytes;
                try (InputStream stream = in.getInputStream(entry)) {
                    bytes = stream.readAllBytes();
                }
                if (entry.getName().endsWith(".class")) {
                    bytes = restore.restore(bytes);
                }
                out.putNextEntry(new ZipEntry(entry.getName()));
                out.write(bytes);
                out.closeEntry();
            }
            out.putNextEntry(new ZipEntry(HELPER + ".class"));
            out.write(restore.helper());
            out.closeEntry();
        }
    }

    /**
     * enjarify writes class file version 49, where invokestatic cannot name an interface method,
     * so a call of a library interface's static method (Comparator.comparing) fails on the JVM.
     * Such calls go through one static method each of a version 52 class made here instead; its
     * methods are straight-line code and need no stack map frames.
     */
    private String interfaceStatic(String owner, String name, String desc) {
        String key = owner + "." + name + desc;
        String helper = interfaceStatics.get(key);
        if (helper == null) {
            helper = "call" + interfaceStatics.size();
            interfaceStatics.put(key, helper);
        }
        return helper;
    }

    private boolean isLibraryInterface(String owner) {
        if (classes.containsKey("L" + owner + ";")) {
            return false;
        }
        return libraryInterfaces.computeIfAbsent(owner, o -> {
            try (InputStream in = ClassLoader.getSystemResourceAsStream(o + ".class")) {
                return in != null && (new ClassReader(in).getAccess() & org.objectweb.asm.Opcodes.ACC_INTERFACE) != 0;
            } catch (java.io.IOException e) {
                return false;
            }
        });
    }

    private byte[] helper() {
        ClassWriter writer = new ClassWriter(0);
        writer.visit(org.objectweb.asm.Opcodes.V1_8, org.objectweb.asm.Opcodes.ACC_PUBLIC
                | org.objectweb.asm.Opcodes.ACC_SUPER, HELPER, null, "java/lang/Object", null);
        for (Map.Entry<String, String> entry : interfaceStatics.entrySet()) {
            String key = entry.getKey();
            int dot = key.indexOf('.');
            int paren = key.indexOf('(');
            String desc = key.substring(paren);
            MethodVisitor mv = writer.visitMethod(org.objectweb.asm.Opcodes.ACC_PUBLIC
                    | org.objectweb.asm.Opcodes.ACC_STATIC, entry.getValue(), desc, null, null);
            mv.visitCode();
            int local = 0;
            for (Type argument : Type.getArgumentTypes(desc)) {
                mv.visitVarInsn(argument.getOpcode(org.objectweb.asm.Opcodes.ILOAD), local);
                local += argument.getSize();
            }
            mv.visitMethodInsn(org.objectweb.asm.Opcodes.INVOKESTATIC, key.substring(0, dot),
                    key.substring(dot + 1, paren), desc, true);
            mv.visitInsn(Type.getReturnType(desc).getOpcode(org.objectweb.asm.Opcodes.IRETURN));
            mv.visitMaxs(local + 2, local);
            mv.visitEnd();
        }
        writer.visitEnd();
        return writer.toByteArray();
    }

    /**
     * The JVM wants a local or anonymous class listed in the InnerClasses of the class it is
     * declared in, too; dex names that class through EnclosingMethod (or EnclosingClass).
     */
    private void noteLocalClass(ClassDef classDef) {
        if (system(classDef.getAnnotations(), "InnerClass") == null) {
            return;
        }
        String enclosing = null;
        Annotation enclosingMethod = system(classDef.getAnnotations(), "EnclosingMethod");
        Annotation enclosingClass = system(classDef.getAnnotations(), "EnclosingClass");
        if (enclosingMethod != null) {
            enclosing = ((MethodEncodedValue) element(enclosingMethod, "value")).getValue().getDefiningClass();
        } else if (enclosingClass != null) {
            enclosing = ((TypeEncodedValue) element(enclosingClass, "value")).getValue();
            ClassDef outer = classes.get(enclosing);
            Annotation members = outer == null ? null : system(outer.getAnnotations(), "MemberClasses");
            if (members != null) {
                for (EncodedValue member : ((ArrayEncodedValue) element(members, "value")).getValue()) {
                    if (((TypeEncodedValue) member).getValue().equals(classDef.getType())) {
                        return;
                    }
                }
            }
        }
        if (enclosing != null) {
            localClasses.computeIfAbsent(enclosing, k -> new ArrayList<>()).add(classDef);
        }
    }

    private byte[] restore(byte[] classFile) {
        ClassReader reader = new ClassReader(classFile);
        ClassDef classDef = classes.get("L" + reader.getClassName() + ";");
        ClassWriter writer = new ClassWriter(0);
        reader.accept(classDef == null ? writer : new Restorer(writer, classDef), 0);
        return writer.toByteArray();
    }

    private static Annotation system(Set<? extends Annotation> annotations, String name) {
        for (Annotation annotation : annotations) {
            if (annotation.getType().equals(DALVIK + name + ";")) {
                return annotation;
            }
        }
        return null;
    }

    private static EncodedValue element(Annotation annotation, String name) {
        for (AnnotationElement element : annotation.getElements()) {
            if (element.getName().equals(name)) {
                return element.getValue();
            }
        }
        return null;
    }

    private static String signature(Set<? extends Annotation> annotations) {
        Annotation signature = system(annotations, "Signature");
        if (signature == null) {
            return null;
        }
        StringBuilder joined = new StringBuilder();
        for (EncodedValue piece : ((ArrayEncodedValue) element(signature, "value")).getValue()) {
            joined.append(((StringEncodedValue) piece).getValue());
        }
        return joined.toString();
    }

    private static String[] exceptions(Set<? extends Annotation> annotations, String[] fallback) {
        Annotation thrown = system(annotations, "Throws");
        if (thrown == null) {
            return fallback;
        }
        List<String> names = new ArrayList<>();
        for (EncodedValue type : ((ArrayEncodedValue) element(thrown, "value")).getValue()) {
            names.add(Type.getType(((TypeEncodedValue) type).getValue()).getInternalName());
        }
        return names.toArray(new String[0]);
    }

    private static void runtime(Set<? extends Annotation> annotations, AnnotationSink sink) {
        for (Annotation annotation : annotations) {
            if (annotation.getVisibility() == AnnotationVisibility.RUNTIME) {
                AnnotationVisitor visitor = sink.visit(annotation.getType());
                elements(visitor, annotation.getElements());
                visitor.visitEnd();
            }
        }
    }

    private interface AnnotationSink {
        AnnotationVisitor visit(String desc);
    }

    private static void elements(AnnotationVisitor visitor, Set<? extends AnnotationElement> elements) {
        for (AnnotationElement element : elements) {
            value(visitor, element.getName(), element.getValue());
        }
    }

    private static void value(AnnotationVisitor visitor, String name, EncodedValue value) {
        if (value instanceof ByteEncodedValue) {
            visitor.visit(name, ((ByteEncodedValue) value).getValue());
        } else if (value instanceof ShortEncodedValue) {
            visitor.visit(name, ((ShortEncodedValue) value).getValue());
        } else if (value instanceof CharEncodedValue) {
            visitor.visit(name, ((CharEncodedValue) value).getValue());
        } else if (value instanceof IntEncodedValue) {
            visitor.visit(name, ((IntEncodedValue) value).getValue());
        } else if (value instanceof LongEncodedValue) {
            visitor.visit(name, ((LongEncodedValue) value).getValue());
        } else if (value instanceof FloatEncodedValue) {
            visitor.visit(name, ((FloatEncodedValue) value).getValue());
        } else if (value instanceof DoubleEncodedValue) {
            visitor.visit(name, ((DoubleEncodedValue) value).getValue());
        } else if (value instanceof BooleanEncodedValue) {
            visitor.visit(name, ((BooleanEncodedValue) value).getValue());
        } else if (value instanceof StringEncodedValue) {
            visitor.visit(name, ((StringEncodedValue) value).getValue());
        } else if (value instanceof TypeEncodedValue) {
            visitor.visit(name, Type.getType(((TypeEncodedValue) value).getValue()));
        } else if (value instanceof EnumEncodedValue) {
            visitor.visitEnum(name, ((EnumEncodedValue) value).getValue().getDefiningClass(),
                    ((EnumEncodedValue) value).getValue().getName());
        } else if (value instanceof AnnotationEncodedValue) {
            AnnotationEncodedValue nested = (AnnotationEncodedValue) value;
            AnnotationVisitor inner = visitor.visitAnnotation(name, nested.getType());
            elements(inner, nested.getElements());
            inner.visitEnd();
        } else if (value instanceof ArrayEncodedValue) {
            AnnotationVisitor array = visitor.visitArray(name);
            for (EncodedValue item : ((ArrayEncodedValue) value).getValue()) {
                value(array, null, item);
            }
            array.visitEnd();
        } else {
            throw new IllegalStateException("unexpected annotation value " + value);
        }
    }

    private final class Restorer extends ClassVisitor {
        private final ClassDef classDef;
        private final Map<String, Field> fields = new HashMap<>();
        private final Map<String, Method> methods = new HashMap<>();
        private String name;

        Restorer(ClassVisitor next, ClassDef classDef) {
            super(org.objectweb.asm.Opcodes.ASM9, next);
            this.classDef = classDef;
            for (Field field : classDef.getFields()) {
                fields.put(field.getName() + ":" + field.getType(), field);
            }
            for (Method method : classDef.getMethods()) {
                methods.put(method.getName() + descriptor(method), method);
            }
        }

        private String descriptor(MethodReference method) {
            StringBuilder desc = new StringBuilder("(");
            for (CharSequence parameter : method.getParameterTypes()) {
                desc.append(parameter);
            }
            return desc.append(')').append(method.getReturnType()).toString();
        }

        @Override
        public void visit(int version, int access, String name, String signature, String superName,
                          String[] interfaces) {
            this.name = name;
            super.visit(version, access, name, signature(classDef.getAnnotations()), superName, interfaces);
            Annotation enclosingMethod = system(classDef.getAnnotations(), "EnclosingMethod");
            if (enclosingMethod != null) {
                MethodReference method = ((MethodEncodedValue) element(enclosingMethod, "value")).getValue();
                super.visitOuterClass(Type.getType(method.getDefiningClass()).getInternalName(), method.getName(),
                        descriptor(method));
            } else if (system(classDef.getAnnotations(), "InnerClass") != null && memberOf(classDef) == null) {
                String enclosing = enclosingClass(classDef);
                if (enclosing != null) {
                    super.visitOuterClass(Type.getType(enclosing).getInternalName(), null, null);
                }
            }
            runtime(classDef.getAnnotations(), desc -> super.visitAnnotation(desc, true));
            innerClassEntry(classDef);
            for (ClassDef local : localClasses.getOrDefault(classDef.getType(), java.util.Collections.emptyList())) {
                innerClassEntry(local);
            }
            Annotation members = system(classDef.getAnnotations(), "MemberClasses");
            if (members != null) {
                for (EncodedValue member : ((ArrayEncodedValue) element(members, "value")).getValue()) {
                    ClassDef memberDef = classes.get(((TypeEncodedValue) member).getValue());
                    if (memberDef != null) {
                        innerClassEntry(memberDef);
                    }
                }
            }
        }

        /** The InnerClasses entry that describes a nested class, as both it and its outer class list it. */
        private void innerClassEntry(ClassDef nested) {
            Annotation inner = system(nested.getAnnotations(), "InnerClass");
            if (inner == null) {
                return;
            }
            EncodedValue innerName = element(inner, "name");
            String member = memberOf(nested);
            String outer = member == null ? null : Type.getType(member).getInternalName();
            super.visitInnerClass(Type.getType(nested.getType()).getInternalName(), outer,
                    innerName instanceof StringEncodedValue ? ((StringEncodedValue) innerName).getValue() : null,
                    ((IntEncodedValue) element(inner, "accessFlags")).getValue());
        }

        private MethodVisitor redirect(MethodVisitor next) {
            return new MethodVisitor(org.objectweb.asm.Opcodes.ASM9, next) {
                @Override
                public void visitMethodInsn(int opcode, String owner, String name, String desc, boolean itf) {
                    if (opcode == org.objectweb.asm.Opcodes.INVOKESTATIC && isLibraryInterface(owner)) {
                        super.visitMethodInsn(opcode, HELPER, interfaceStatic(owner, name, desc), desc, false);
                    } else {
                        super.visitMethodInsn(opcode, owner, name, desc, itf);
                    }
                }
            };
        }

        private String enclosingClass(ClassDef nested) {
            Annotation enclosing = system(nested.getAnnotations(), "EnclosingClass");
            return enclosing == null ? null : ((TypeEncodedValue) element(enclosing, "value")).getValue();
        }

        /**
         * The class this one is a member of: dex names the enclosing class of member classes and
         * of classes local to an initializer alike, only the outer class's MemberClasses tells them apart.
         */
        private String memberOf(ClassDef nested) {
            String enclosing = enclosingClass(nested);
            ClassDef outer = enclosing == null ? null : classes.get(enclosing);
            Annotation members = outer == null ? null : system(outer.getAnnotations(), "MemberClasses");
            if (members != null) {
                for (EncodedValue member : ((ArrayEncodedValue) element(members, "value")).getValue()) {
                    if (((TypeEncodedValue) member).getValue().equals(nested.getType())) {
                        return enclosing;
                    }
                }
            }
            return null;
        }

        @Override
        public FieldVisitor visitField(int access, String name, String desc, String signature, Object value) {
            Field field = fields.get(name + ":" + desc);
            if (field == null) {
                return super.visitField(access, name, desc, signature, value);
            }
            FieldVisitor visitor = super.visitField(access, name, desc, signature(field.getAnnotations()), value);
            runtime(field.getAnnotations(), d -> visitor.visitAnnotation(d, true));
            return visitor;
        }

        @Override
        public MethodVisitor visitMethod(int access, String name, String desc, String signature, String[] exceptions) {
            Method method = methods.get(name + desc);
            if (method == null) {
                return redirect(super.visitMethod(access, name, desc, signature, exceptions));
            }
            Set<? extends Annotation> annotations = method.getAnnotations();
            MethodVisitor visitor = redirect(super.visitMethod(access, name, desc, signature(annotations),
                    exceptions(annotations, exceptions)));
            Annotation parameters = system(annotations, "MethodParameters");
            if (parameters != null) {
                List<? extends EncodedValue> names = ((ArrayEncodedValue) element(parameters, "names")).getValue();
                List<? extends EncodedValue> flags = ((ArrayEncodedValue) element(parameters, "accessFlags")).getValue();
                for (int i = 0; i < names.size(); i++) {
                    EncodedValue parameterName = names.get(i);
                    visitor.visitParameter(parameterName instanceof StringEncodedValue
                            ? ((StringEncodedValue) parameterName).getValue() : null,
                            ((IntEncodedValue) flags.get(i)).getValue());
                }
            }
            Annotation defaults = system(classDef.getAnnotations(), "AnnotationDefault");
            if (defaults != null) {
                for (AnnotationElement element : ((AnnotationEncodedValue) element(defaults, "value")).getElements()) {
                    if (element.getName().equals(name)) {
                        AnnotationVisitor annotationDefault = visitor.visitAnnotationDefault();
                        value(annotationDefault, null, element.getValue());
                        annotationDefault.visitEnd();
                    }
                }
            }
            runtime(annotations, d -> visitor.visitAnnotation(d, true));
            List<? extends MethodParameter> parameterList = method.getParameters();
            boolean anyParameterAnnotation = parameterList.stream().anyMatch(p -> !p.getAnnotations().isEmpty());
            if (anyParameterAnnotation) {
                visitor.visitAnnotableParameterCount(parameterList.size(), true);
                for (int i = 0; i < parameterList.size(); i++) {
                    int index = i;
                    runtime(parameterList.get(i).getAnnotations(), d -> visitor.visitParameterAnnotation(index, d, true));
                }
            }
            return visitor;
        }
    }
}
