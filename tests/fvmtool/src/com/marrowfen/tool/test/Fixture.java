package com.marrowfen.tool.test;

import static com.marrowfen.tool.test.TestCases.check;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.stream.Stream;

/** What every group needs: the jars under test, runs of the unpack tool, file trees. */
final class Fixture {
    static Path unzipperJar;
    static Path packerJar;
    /** Files made by earlier releases, kept as they were. */
    static Path fixtures;

    private Fixture() {
    }

    /** Runs the unpack tool from work/app, a private copy of the application folder. */
    static ToolRun unzip(Path work, String... args) throws Exception {
        return unzipWith(work, Collections.emptyList(), args);
    }

    static ToolRun unzipWith(Path work, List<String> properties, String... args) throws Exception {
        return unzipWith(work, properties, Map.of(), args);
    }

    static ToolRun unzipWith(Path work, List<String> properties, Map<String, String> environment, String... args) throws Exception {
        Path jar = work.resolve("app").resolve("fvmtool.jar");
        if (!Files.exists(jar)) {
            Files.createDirectories(jar.getParent());
            Files.copy(unzipperJar, jar);
        }
        return ToolRun.run(jar, properties, environment, ToolRun.UNZIPPER, args);
    }

    static void expectSuccess(ToolRun run) {
        check(run.exitCode == 1 && run.errorLog == null, "expected success (exit code 1, no error.log), got " + run);
    }

    /** Exit code 0 and a one-line error.log holding every fragment. */
    static void expectFailure(ToolRun run, String... fragments) {
        check(run.exitCode == 0, "expected exit code 0, got " + run);
        check(run.errorLog != null && !run.errorLog.isEmpty(), "expected an error.log, got " + run);
        check(run.errorLog.indexOf('\n') < 0 && run.errorLog.indexOf('\r') < 0, "error.log is not one line: " + run);
        for (String fragment : fragments) {
            check(run.errorLog.contains(fragment), "error.log lacks \"" + fragment + "\": " + run);
        }
    }

    static Path write(Path file, ByteBuffer bytes) throws IOException {
        Files.createDirectories(file.getParent());
        try (FileChannel out = FileChannel.open(file, StandardOpenOption.CREATE, StandardOpenOption.WRITE, StandardOpenOption.TRUNCATE_EXISTING)) {
            out.write(bytes.duplicate().position(0));
        }
        return file;
    }

    static Path write(Path file, String text) throws IOException {
        return write(file, ByteBuffer.wrap(text.getBytes(StandardCharsets.UTF_8)));
    }

    /** Every regular file below root, by its relative name with "/", to its bytes as Latin-1 text. */
    static Map<String, String> files(Path root) throws IOException {
        Map<String, String> files = new TreeMap<>();
        if (!Files.exists(root)) {
            return files;
        }
        try (Stream<Path> walk = Files.walk(root)) {
            for (Path path : (Iterable<Path>) walk::iterator) {
                if (Files.isRegularFile(path)) {
                    files.put(root.relativize(path).toString(), new String(Files.readAllBytes(path), StandardCharsets.ISO_8859_1));
                }
            }
        }
        return files;
    }

    /** The files that an archive of these entries should unpack to, in the form of files(). */
    static Map<String, String> expectedFiles(Map<String, byte[]> entries) {
        Map<String, String> files = new TreeMap<>();
        for (Map.Entry<String, byte[]> entry : entries.entrySet()) {
            if (!entry.getKey().endsWith("/")) {
                files.put(Path.of(entry.getKey()).normalize().toString(), new String(entry.getValue(), StandardCharsets.ISO_8859_1));
            }
        }
        return files;
    }

    static void checkFiles(Path root, Map<String, String> expected) throws IOException {
        Map<String, String> actual = files(root);
        check(actual.equals(expected), "files below " + root + " are " + actual.keySet() + ", expected " + expected.keySet()
                + (actual.keySet().equals(expected.keySet()) ? " (contents differ)" : ""));
    }
}
