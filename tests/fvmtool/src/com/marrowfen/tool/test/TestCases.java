package com.marrowfen.tool.test;

import java.io.IOException;
import java.nio.file.FileVisitResult;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.SimpleFileVisitor;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.ArrayList;
import java.util.List;

/** A named table of cases, each run in its own temporary folder, with a ctest-readable summary. */
final class TestCases {
    interface Body {
        void run(Path work) throws Exception;
    }

    private final List<String> names = new ArrayList<>();
    private final List<Body> bodies = new ArrayList<>();

    void add(String name, Body body) {
        names.add(name);
        bodies.add(body);
    }

    /** Runs every case; true when all passed. */
    boolean runAll(String group) throws IOException {
        int passed = 0;
        int failed = 0;
        for (int i = 0; i < names.size(); i++) {
            Path work = Files.createTempDirectory("fvmtool-test-");
            try {
                bodies.get(i).run(work);
                System.out.println("PASS " + group + ": " + names.get(i));
                passed++;
            } catch (Throwable e) {
                System.out.println("FAIL " + group + ": " + names.get(i) + ": " + e);
                e.printStackTrace(System.out);
                failed++;
            } finally {
                deleteTree(work);
            }
        }
        System.out.println(passed + " passed, " + failed + " failed");
        return failed == 0;
    }

    static void check(boolean condition, String what) {
        if (!condition) {
            throw new AssertionError(what);
        }
    }

    /** Deletes a folder with everything in it, removing links without following them. */
    static void deleteTree(Path root) throws IOException {
        Files.walkFileTree(root, new SimpleFileVisitor<Path>() {
            @Override
            public FileVisitResult visitFile(Path file, BasicFileAttributes attributes) throws IOException {
                Files.delete(file);
                return FileVisitResult.CONTINUE;
            }

            @Override
            public FileVisitResult postVisitDirectory(Path folder, IOException e) throws IOException {
                Files.delete(folder);
                return FileVisitResult.CONTINUE;
            }
        });
    }
}
