package com.marrowfen.dx;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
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
        DexPool pool = new DexPool(Opcodes.forApi(API_LEVEL));
        translateAndIntern(classes, pool);
        timer.phase("translate and intern " + classes.size() + " classes");
        DexLimits.check(pool);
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

    /**
     * Worker threads translate the classes while this thread interns each translated class in
     * input order, so interning (which dexlib2 does on one thread) overlaps the translation, and
     * a failure reported is the first in input order.
     */
    private static void translateAndIntern(List<ClassNode> classes, DexPool pool)
            throws ConversionException {
        int workers = Math.max(1, Math.min(Runtime.getRuntime().availableProcessors(), 4));
        ExecutorService executor = Executors.newFixedThreadPool(workers, runnable -> {
            Thread thread = new Thread(runnable, "dx translator");
            thread.setDaemon(true);
            return thread;
        });
        try {
            List<Future<ClassDef>> translated = new ArrayList<>(classes.size());
            for (ClassNode node : classes) {
                translated.add(executor.submit(() -> ClassTranslator.translate(node)));
            }
            for (Future<ClassDef> classDef : translated) {
                pool.internClass(result(classDef));
            }
        } finally {
            executor.shutdownNow();
        }
    }

    private static ClassDef result(Future<ClassDef> future) throws ConversionException {
        while (true) {
            try {
                return future.get();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                throw new ConversionException("interrupted");
            } catch (ExecutionException e) {
                Throwable cause = e.getCause();
                if (cause instanceof ConversionException) {
                    throw (ConversionException) cause;
                }
                if (cause instanceof RuntimeException) {
                    throw (RuntimeException) cause;
                }
                throw new IllegalStateException(cause);
            }
        }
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
