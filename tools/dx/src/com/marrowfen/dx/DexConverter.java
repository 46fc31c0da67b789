package com.marrowfen.dx;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.jf.dexlib2.Opcodes;
import org.jf.dexlib2.iface.ClassDef;
import org.jf.dexlib2.writer.io.FileDataStore;
import org.jf.dexlib2.writer.pool.DexPool;
import org.objectweb.asm.ClassReader;
import org.objectweb.asm.tree.ClassNode;

/** Converts every class file under the inputs into one dex file, or writes nothing at all. */
final class DexConverter {
    /** API level 15 makes dexlib2 write dex format 035, which every Android version runs. */
    private static final int API_LEVEL = 15;

    private DexConverter() {
    }

    static void convert(List<Path> inputs, Path output) throws ConversionException, IOException {
        Files.deleteIfExists(output);
        DexPool pool = new DexPool(Opcodes.forApi(API_LEVEL));
        Set<String> seen = new HashSet<>();
        for (Path classFile : classFiles(inputs)) {
            ClassDef classDef = ClassTranslator.translate(read(classFile));
            if (!seen.add(classDef.getType())) {
                throw new ConversionException("class " + classDef.getType() + " occurs twice (again in "
                        + classFile + ")");
            }
            pool.internClass(classDef);
        }
        Path absolute = output.toAbsolutePath();
        Path partial = absolute.resolveSibling(absolute.getFileName() + ".partial");
        try {
            pool.writeTo(new FileDataStore(partial.toFile()));
            Files.move(partial, output, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(partial);
        }
    }

    private static List<Path> classFiles(List<Path> inputs) throws IOException, ConversionException {
        List<Path> files = new ArrayList<>();
        for (Path input : inputs) {
            if (Files.isDirectory(input)) {
                try (Stream<Path> walk = Files.walk(input)) {
                    files.addAll(walk.filter(p -> p.toString().endsWith(".class") && Files.isRegularFile(p))
                            .sorted().collect(Collectors.toList()));
                }
            } else if (Files.isRegularFile(input) && input.toString().endsWith(".class")) {
                files.add(input);
            } else {
                throw new ConversionException("input " + input + " is neither a folder nor a class file");
            }
        }
        return files;
    }

    private static ClassNode read(Path classFile) throws IOException, ConversionException {
        ClassNode node = new ClassNode();
        try {
            new ClassReader(Files.readAllBytes(classFile)).accept(node, ClassReader.SKIP_FRAMES);
        } catch (IllegalArgumentException | ArrayIndexOutOfBoundsException e) {
            throw new ConversionException(classFile + " is not a readable class file: " + e);
        }
        return node;
    }
}
