package com.marrowfen.tool.host.test;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Black-box tests of toolhost.jar: each group starts the real host as the desktop program does
 * and runs its cases through it in turn. Usage:
 * ToolHostTests <exits|isolation|output|commands|unpacktool> <toolhost.jar> <fixtures folder> <fvmtool.jar>;
 * exit status 0 when every case passed.
 */
public final class ToolHostTests {
    private ToolHostTests() {
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 4) {
            System.err.println("usage: ToolHostTests <exits|isolation|output|commands|unpacktool> <toolhost.jar> <fixtures> <fvmtool.jar>");
            System.exit(2);
        }
        Path hostJar = Path.of(args[1]).toAbsolutePath();
        Fixtures fixtures = Fixtures.in(Path.of(args[2]).toAbsolutePath());
        Path work = Files.createTempDirectory("toolhost-test-");
        boolean passed;
        try {
            // A small heap, so that the out-of-memory case is quick; the host must survive it.
            List<String> jvmOptions = List.of("-Xmx64m");
            HostCases cases = switch (args[0]) {
                case "exits" -> ExitCases.cases(fixtures);
                case "isolation" -> IsolationCases.cases(fixtures);
                case "output" -> OutputCases.cases(fixtures);
                case "commands" -> CommandCases.cases(fixtures);
                case "unpacktool" -> UnpackToolCases.cases(Path.of(args[3]), work);
                default -> throw new IllegalArgumentException("unknown group " + args[0]);
            };
            passed = cases.runAll(args[0], HostSession.start(hostJar, jvmOptions));
        } finally {
            deleteTree(work);
        }
        System.exit(passed ? 0 : 1);
    }

    /** Deletes a folder with everything in it; links are removed, not followed. */
    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) {
                Files.delete(path);
            }
        }
    }
}
