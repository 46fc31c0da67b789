package com.marrowfen.dx;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Enumeration;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipException;
import java.util.zip.ZipFile;

/**
 * The class files named on the command line: class folders, single class files and jars, in the
 * order given (a folder's files sorted by path, a jar's in its own order). Module descriptors
 * (module-info.class) and a multi-release jar's versioned entries (META-INF/versions/) are
 * skipped: the first has no Dalvik form and the base entries are what an Android runtime loads.
 */
final class InputClasses {
    /** One class file: where it came from, for messages, and its bytes. */
    static final class Entry {
        final String origin;
        final byte[] bytes;

        Entry(String origin, byte[] bytes) {
            this.origin = origin;
            this.bytes = bytes;
        }
    }

    private InputClasses() {
    }

    static List<Entry> read(List<Path> inputs) throws IOException, ConversionException {
        List<Entry> entries = new ArrayList<>();
        for (Path input : inputs) {
            String name = input.getFileName() == null ? "" : input.getFileName().toString();
            File file = input.toFile();
            if (file.isDirectory()) {
                readFolder(input, entries);
            } else if (file.isFile() && name.endsWith(".class")) {
                if (!name.equals("module-info.class")) {
                    entries.add(new Entry(input.toString(), readFile(input.toFile())));
                }
            } else if (file.isFile() && (name.endsWith(".jar") || name.endsWith(".zip"))) {
                readJar(input, entries);
            } else {
                throw new ConversionException("input " + input + " is neither a folder, a jar nor a class file");
            }
        }
        return entries;
    }

    /** java.io rather than java.nio.file: at start-up, its classes are loaded already. */
    private static void readFolder(Path folder, List<Entry> entries) throws IOException {
        List<File> files = new ArrayList<>();
        collectClassFiles(folder.toFile(), files);
        Collections.sort(files);
        String root = folder.toFile().getPath() + File.separator;
        for (File file : files) {
            String relative = file.getPath().startsWith(root) ? file.getPath().substring(root.length()) : file.getName();
            if (!skipped(relative.replace(File.separatorChar, '/'))) {
                entries.add(new Entry(file.getPath(), readFile(file)));
            }
        }
    }

    private static void collectClassFiles(File folder, List<File> files) throws IOException {
        File[] children = folder.listFiles();
        if (children == null) {
            throw new IOException("cannot list " + folder);
        }
        for (File child : children) {
            if (child.isDirectory()) {
                collectClassFiles(child, files);
            } else if (child.getName().endsWith(".class") && child.isFile()) {
                files.add(child);
            }
        }
    }

    private static byte[] readFile(File file) throws IOException {
        try (InputStream in = new FileInputStream(file)) {
            return readAll(in);
        }
    }

    private static void readJar(Path jar, List<Entry> entries) throws IOException, ConversionException {
        try (ZipFile zip = new ZipFile(jar.toFile())) {
            for (ZipEntry entry : Collections.list((Enumeration<? extends ZipEntry>) zip.entries())) {
                if (entry.isDirectory() || !entry.getName().endsWith(".class") || skipped(entry.getName())) {
                    continue;
                }
                try (InputStream in = zip.getInputStream(entry)) {
                    entries.add(new Entry(jar + "!/" + entry.getName(), readAll(in)));
                }
            }
        } catch (ZipException e) {
            throw new ConversionException("input " + jar + " is not a readable jar: " + e.getMessage());
        }
    }

    /** Entries that are not classes of the program: module descriptors and versioned entries. */
    static boolean skipped(String relativePath) {
        return relativePath.equals("module-info.class") || relativePath.endsWith("/module-info.class")
                || relativePath.startsWith("META-INF/");
    }

    private static byte[] readAll(InputStream in) throws IOException {
        java.io.ByteArrayOutputStream out = new java.io.ByteArrayOutputStream();
        byte[] buffer = new byte[16384];
        for (int n; (n = in.read(buffer)) > 0; ) {
            out.write(buffer, 0, n);
        }
        return out.toByteArray();
    }
}
