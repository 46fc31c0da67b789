package com.marrowfen.mobile.quirel.template;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;
import java.util.stream.Stream;

/** A group of named cases, each with a fresh temporary folder; prints PASS/FAIL lines and a count. */
final class Cases {
    interface Case {
        void run(Path work) throws Exception;
    }

    private record Named(String name, Case body) {
    }

    private final List<Named> cases = new ArrayList<>();

    Cases add(String name, Case body) {
        cases.add(new Named(name, body));
        return this;
    }

    boolean run(String group) throws IOException {
        int failed = 0;
        for (Named named : cases) {
            Path work = Files.createTempDirectory("reader-test-");
            try {
                named.body().run(work);
                System.out.println("PASS " + group + ": " + named.name());
            } catch (Throwable e) {
                failed++;
                System.out.println("FAIL " + group + ": " + named.name() + ": " + e);
                e.printStackTrace(System.out);
            } finally {
                try (Stream<Path> walk = Files.walk(work)) {
                    for (Path path : walk.sorted(Comparator.reverseOrder()).toList()) {
                        Files.delete(path);
                    }
                }
            }
        }
        System.out.println((cases.size() - failed) + " passed, " + failed + " failed");
        return failed == 0;
    }

    static void expect(boolean condition, String what) {
        if (!condition) {
            throw new AssertionError(what);
        }
    }

    static void expectEqual(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) {
            throw new AssertionError(what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }
}
