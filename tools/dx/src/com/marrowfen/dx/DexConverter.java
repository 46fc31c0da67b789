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
        ExecutorService executor = Executors.newFixedThreadPool(
                Math.max(1, Math.min(Runtime.getRuntime().availableProcessors(), 4)), DexConverter::workerThread);
        DexPool pool;
        try {
            // Making the pool loads much of dexlib2: a worker does it while this thread reads.
            Future<DexPool> futurePool = executor.submit(() -> new DexPool(Opcodes.forApi(API_LEVEL)));
            List<InputClasses.Entry> entries = InputClasses.read(inputs);
            timer.phase("read files");
            ProgramClasses program = read(executor, entries);
            timer.phase("parse " + entries.size() + " classes");
            Desugarer.desugar(program);
            timer.phase("desugar");
            List<ClassNode> classes = program.classes();
            pool = result(futurePool);
            translateAndIntern(executor, classes, pool);
            timer.phase("translate and intern " + classes.size() + " classes");
        } finally {
            executor.shutdownNow();
        }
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
    private static Thread workerThread(Runnable runnable) {
        Thread thread = new Thread(runnable, "dx worker");
        thread.setDaemon(true);
        return thread;
    }

    private static void translateAndIntern(ExecutorService executor, List<ClassNode> classes, DexPool pool)
            throws ConversionException {
        List<Future<ClassDef>> translated = new ArrayList<>(classes.size());
        for (ClassNode node : classes) {
            translated.add(executor.submit(() -> ClassTranslator.translate(node)));
        }
        for (Future<ClassDef> classDef : translated) {
            pool.internClass(result(classDef));
        }
    }

    /** The value a worker computed, or its failure as this thread's. */
    private static <T> T result(Future<T> future) throws ConversionException {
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

    private static ProgramClasses read(ExecutorService executor, List<InputClasses.Entry> entries)
            throws ConversionException {
        List<Future<ClassNode>> parsed = new ArrayList<>(entries.size());
        for (InputClasses.Entry entry : entries) {
            parsed.add(executor.submit(() -> {
                ClassNode node = new ClassNode();
                try {
                    new ClassReader(entry.bytes).accept(node, ClassReader.SKIP_FRAMES);
                } catch (RuntimeException e) {
                    throw new ConversionException(entry.origin + " is not a readable class file: " + e);
                }
                return node;
            }));
        }
        ClassNode[] nodes = new ClassNode[entries.size()];
        for (int i = 0; i < nodes.length; i++) {
            nodes[i] = result(parsed.get(i));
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
