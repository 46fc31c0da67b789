package com.marrowfen.dx;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicReference;
import java.util.stream.IntStream;
import org.jf.dexlib2.Opcodes;
import org.jf.dexlib2.iface.ClassDef;
import org.jf.dexlib2.writer.io.FileDataStore;
import org.jf.dexlib2.writer.pool.DexPool;
import org.objectweb.asm.ClassReader;
import org.objectweb.asm.tree.ClassNode;

/**
 * Converts every class of the inputs into one dex file, or writes nothing at all: read, desugar
 * the Java 8-17 language features, translate each class, check the dex limits, write.
 */
final class DexConverter {
    /** API level 15 makes dexlib2 write dex format 035, which every Android version runs. */
    private static final int API_LEVEL = 15;

    private DexConverter() {
    }

    static void convert(List<Path> inputs, Path output) throws ConversionException, IOException {
        Files.deleteIfExists(output);
        PhaseTimer timer = new PhaseTimer();
        List<InputClasses.Entry> entries = InputClasses.read(inputs);
        timer.phase("read files");
        ProgramClasses program = read(entries);
        timer.phase("parse " + entries.size() + " classes");
        Desugarer.desugar(program);
        timer.phase("desugar");
        List<ClassNode> classes = program.classes();
        ClassDef[] translated = new ClassDef[classes.size()];
        AtomicReference<ConversionException> failure = new AtomicReference<>();
        IntStream.range(0, classes.size()).parallel().forEach(i -> {
            try {
                translated[i] = ClassTranslator.translate(classes.get(i));
            } catch (ConversionException e) {
                failure.compareAndSet(null, e);
            }
        });
        if (failure.get() != null) {
            throw firstFailure(classes, translated, failure.get());
        }
        timer.phase("translate " + classes.size() + " classes");
        DexPool pool = new DexPool(Opcodes.forApi(API_LEVEL));
        for (ClassDef classDef : translated) {
            pool.internClass(classDef);
        }
        DexLimits.check(pool);
        timer.phase("intern");
        Path absolute = output.toAbsolutePath();
        Path partial = absolute.resolveSibling(absolute.getFileName() + ".partial");
        try {
            pool.writeTo(new FileDataStore(partial.toFile()));
            Files.move(partial, output, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(partial);
        }
        timer.phase("write");
    }

    /** With classes translated in parallel, report the failure of the first class in input order. */
    private static ConversionException firstFailure(List<ClassNode> classes, ClassDef[] translated,
                                                    ConversionException any) {
        for (int i = 0; i < translated.length; i++) {
            if (translated[i] == null) {
                try {
                    ClassTranslator.translate(classes.get(i));
                } catch (ConversionException e) {
                    return e;
                }
            }
        }
        return any;
    }

    private static ProgramClasses read(List<InputClasses.Entry> entries) throws ConversionException {
        ClassNode[] nodes = new ClassNode[entries.size()];
        AtomicReference<String> failure = new AtomicReference<>();
        IntStream.range(0, entries.size()).parallel().forEach(i -> {
            InputClasses.Entry entry = entries.get(i);
            ClassNode node = new ClassNode();
            try {
                new ClassReader(entry.bytes).accept(node, ClassReader.SKIP_FRAMES);
                nodes[i] = node;
            } catch (RuntimeException e) {
                failure.compareAndSet(null, entry.origin + " is not a readable class file: " + e);
            }
        });
        if (failure.get() != null) {
            throw new ConversionException(failure.get());
        }
        ProgramClasses program = new ProgramClasses();
        for (int i = 0; i < nodes.length; i++) {
            ClassNode node = nodes[i];
            if ((node.access & org.objectweb.asm.Opcodes.ACC_MODULE) != 0) {
                continue;
            }
            if (program.contains(node.name)) {
                throw new ConversionException("class " + References.descriptorOf(node.name) + " occurs twice (again in "
                        + entries.get(i).origin + ")");
            }
            program.add(node, entries.get(i).bytes);
        }
        return program;
    }
}
