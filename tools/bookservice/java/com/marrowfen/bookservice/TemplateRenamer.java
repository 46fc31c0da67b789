package com.marrowfen.bookservice;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.security.GeneralSecurityException;
import java.util.Arrays;
import java.io.UncheckedIOException;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipInputStream;
import java.util.zip.ZipOutputStream;
import org.objectweb.asm.ClassReader;
import org.objectweb.asm.ClassWriter;
import org.objectweb.asm.commons.ClassRemapper;

/**
 * Makes the reader template of one application id from the template compiled once for the
 * placeholder package com.marrowfen.mobile.quirel.template, instead of compiling the sources
 * again for each id: the package's classes are renamed (in their folder and in bin/com.zip), the
 * manifest names the new package, and every other file is copied as it is.
 * A new id's key comes along: its PKCS#12 file is written as the JKS keystore, in the same run.
 * Usage: TemplateRenamer COMPILED_TEMPLATE APPID OUTPUT_FOLDER [NEW_KEY.p12 KEYSTORE.jks]
 *   OUTPUT_FOLDER must not exist; the key's password is in the environment variable
 *   FOLVANE_KEYSTORE_PASSWORD, never on the command line.
 * Exit codes: 0 done, 1 an input could not be read or the output written, 2 bad arguments.
 */
public final class TemplateRenamer {
    static final String PLACEHOLDER_PACKAGE = "com.marrowfen.mobile.quirel.template";
    private static final String PACKAGE_PARENT = "com.marrowfen.mobile.quirel.";
    private static final String CLASSES_FOLDER = "bin/";
    private static final String CLASSES_ARCHIVE = "bin/com.zip";
    private static final String MANIFEST = "AndroidManifest.xml";

    private final PackageRemapper remapper;
    private final String toPackage;
    // bin/com.zip holds the very classes of the folder: each is renamed once.
    private final Map<String, byte[][]> renamedClasses = new ConcurrentHashMap<>();

    TemplateRenamer(String appId) {
        toPackage = PACKAGE_PARENT + appId;
        remapper = new PackageRemapper(PLACEHOLDER_PACKAGE.replace('.', '/'), toPackage.replace('.', '/'));
    }

    public static void main(String[] args) {
        String password = System.getenv("FOLVANE_KEYSTORE_PASSWORD");
        if ((args.length != 3 && args.length != 5) || !args[1].matches("[A-Za-z][A-Za-z0-9_]{0,63}")
            || (args.length == 5 && (password == null || password.isEmpty()))) {
            System.err.println("usage: TemplateRenamer COMPILED_TEMPLATE APPID OUTPUT_FOLDER [NEW_KEY.p12 KEYSTORE.jks]"
                + " (with FOLVANE_KEYSTORE_PASSWORD)");
            System.exit(2);
        }
        try {
            if (args.length == 5)
                KeystoreConverter.convert(Paths.get(args[3]), Paths.get(args[4]), password.toCharArray());
            new TemplateRenamer(args[1]).rename(Paths.get(args[0]), Paths.get(args[2]));
        } catch (IOException | GeneralSecurityException | RuntimeException failure) {
            System.err.println("TemplateRenamer: " + failure);
            System.exit(1);
        }
    }

    void rename(Path compiled, Path output) throws IOException {
        Files.createDirectory(output);
        List<Path> files;
        try (Stream<Path> walk = Files.walk(compiled)) {
            files = walk.filter(Files::isRegularFile).sorted().collect(Collectors.toList());
        }
        // Renaming the classes is most of the run: every core takes a share.
        try {
            files.parallelStream().forEach(file -> {
                String relative = relativeName(compiled, file);
                if (isPackageClass(relative))
                    renamedClass(relative.substring(CLASSES_FOLDER.length()), readBytes(file));
            });
        } catch (UncheckedIOException failure) {
            throw failure.getCause();
        }
        for (Path file : files) {
            String relative = relativeName(compiled, file);
            Path target = output.resolve(targetOf(relative));
            Files.createDirectories(target.getParent());
            if (relative.equals(MANIFEST)) {
                String manifest = new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
                Files.write(target, manifest.replace(PLACEHOLDER_PACKAGE, toPackage).getBytes(StandardCharsets.UTF_8));
            } else if (relative.equals(CLASSES_ARCHIVE)) {
                renameArchive(file, target);
            } else if (isPackageClass(relative)) {
                Files.write(target, renamedClass(relative.substring(CLASSES_FOLDER.length()), Files.readAllBytes(file)));
            } else {
                Files.copy(file, target);
            }
        }
    }

    private static String relativeName(Path folder, Path file) {
        return folder.relativize(file).toString().replace('\\', '/');
    }

    private static byte[] readBytes(Path file) {
        try {
            return Files.readAllBytes(file);
        } catch (IOException failure) {
            throw new UncheckedIOException(failure);
        }
    }

    // The marker class and the rest outside the package name nothing of it.
    private boolean isPackageClass(String relative) {
        return relative.endsWith(".class") && !targetOf(relative).equals(relative);
    }

    private String targetOf(String relative) {
        return relative.startsWith(CLASSES_FOLDER)
            ? CLASSES_FOLDER + remapper.mapPath(relative.substring(CLASSES_FOLDER.length()))
            : relative;
    }

    private byte[] renamedClass(String name, byte[] bytes) {
        byte[][] known = renamedClasses.get(name);
        if (known != null && Arrays.equals(known[0], bytes))
            return known[1];
        byte[] renamed = renameClass(bytes);
        renamedClasses.put(name, new byte[][] {bytes, renamed});
        return renamed;
    }

    byte[] renameClass(byte[] bytes) {
        ClassWriter writer = new ClassWriter(0);
        new ClassReader(bytes).accept(new ClassRemapper(writer, remapper), 0);
        return writer.toByteArray();
    }

    // Entry by entry in the archive's own order, directory entries included, as jar made it.
    private void renameArchive(Path source, Path target) throws IOException {
        try (InputStream in = Files.newInputStream(source);
             ZipInputStream archive = new ZipInputStream(in);
             OutputStream out = Files.newOutputStream(target);
             ZipOutputStream renamed = new ZipOutputStream(out)) {
            for (ZipEntry entry; (entry = archive.getNextEntry()) != null;) {
                String name = remapper.mapPath(entry.getName());
                ZipEntry copy = new ZipEntry(name);
                copy.setTime(entry.getTime());
                renamed.putNextEntry(copy);
                byte[] bytes = archive.readAllBytes();
                renamed.write(name.endsWith(".class") && !name.equals(entry.getName()) ? renamedClass(entry.getName(), bytes) : bytes);
                renamed.closeEntry();
            }
        }
    }
}
