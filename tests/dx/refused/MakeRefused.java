import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import org.objectweb.asm.ClassWriter;
import org.objectweb.asm.Handle;
import org.objectweb.asm.Label;
import org.objectweb.asm.MethodVisitor;
import org.objectweb.asm.Opcodes;

/**
 * Writes class files that javac does not make but that other compilers or old jars hold, each
 * into its own folder under the given one: an invokedynamic with a bootstrap method of its own,
 * a method handle constant, a jsr subroutine, a Java 18 class file, and more method references
 * (folder "many") and more strings (folder "strings") than one dex file can number.
 * Run with the source launcher: java -cp /usr/share/java/asm.jar MakeRefused.java FOLDER
 */
public class MakeRefused implements Opcodes {
    public static void main(String[] args) throws IOException {
        Path root = Paths.get(args[0]);
        write(root.resolve("indy"), "CustomIndy", V11, mv -> {
            Handle bootstrap = new Handle(H_INVOKESTATIC, "CustomIndy", "bootstrap",
                    "(Ljava/lang/invoke/MethodHandles$Lookup;Ljava/lang/String;Ljava/lang/invoke/MethodType;)"
                    + "Ljava/lang/invoke/CallSite;", false);
            mv.visitInvokeDynamicInsn("run", "()V", bootstrap);
            mv.visitInsn(RETURN);
        });
        write(root.resolve("handle"), "HandleConstant", V1_8, mv -> {
            mv.visitLdcInsn(new Handle(H_INVOKESTATIC, "java/lang/System", "gc", "()V", false));
            mv.visitInsn(POP);
            mv.visitInsn(RETURN);
        });
        write(root.resolve("jsr"), "OldSubroutine", V1_4, mv -> {
            Label subroutine = new Label();
            mv.visitJumpInsn(JSR, subroutine);
            mv.visitInsn(RETURN);
            mv.visitLabel(subroutine);
            mv.visitVarInsn(ASTORE, 0);
            mv.visitVarInsn(RET, 0);
        });
        write(root.resolve("java18"), "Java18", V18, mv -> mv.visitInsn(RETURN));
        for (int c = 0; c < 5; c++) {
            ClassWriter strings = new ClassWriter(0);
            strings.visit(V1_8, ACC_PUBLIC, "ManyStrings" + c, null, "java/lang/Object", null);
            MethodVisitor mv = strings.visitMethod(ACC_PUBLIC | ACC_STATIC, "strings", "()V", null, null);
            mv.visitCode();
            for (int i = 0; i < 14000; i++) {
                mv.visitLdcInsn("string " + c + "/" + i);
                mv.visitInsn(POP);
            }
            mv.visitInsn(RETURN);
            mv.visitMaxs(1, 0);
            mv.visitEnd();
            strings.visitEnd();
            save(root.resolve("strings"), "ManyStrings" + c, strings.toByteArray());
        }
        for (int c = 0; c < 70; c++) {
            ClassWriter writer = new ClassWriter(0);
            writer.visit(V1_8, ACC_PUBLIC, "Many" + c, null, "java/lang/Object", null);
            for (int m = 0; m < 1000; m++) {
                MethodVisitor mv = writer.visitMethod(ACC_PUBLIC | ACC_STATIC, "m" + m, "()V", null, null);
                mv.visitCode();
                mv.visitInsn(RETURN);
                mv.visitMaxs(0, 0);
                mv.visitEnd();
            }
            writer.visitEnd();
            save(root.resolve("many"), "Many" + c, writer.toByteArray());
        }
    }

    interface Body {
        void emit(MethodVisitor mv);
    }

    private static void write(Path folder, String name, int version, Body body) throws IOException {
        ClassWriter writer = new ClassWriter(0);
        writer.visit(version, ACC_PUBLIC | ACC_SUPER, name, null, "java/lang/Object", null);
        MethodVisitor mv = writer.visitMethod(ACC_PUBLIC | ACC_STATIC, "main", "([Ljava/lang/String;)V", null, null);
        mv.visitCode();
        body.emit(mv);
        mv.visitMaxs(2, 2);
        mv.visitEnd();
        writer.visitEnd();
        save(folder, name, writer.toByteArray());
    }

    private static void save(Path folder, String name, byte[] bytes) throws IOException {
        Files.createDirectories(folder);
        Files.write(folder.resolve(name + ".class"), bytes);
    }
}
