package com.marrowfen.tool.test;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;

/**
 * Runs a jar's main class in a fresh java process, as the desktop program's build does, from an
 * application folder of the test's own, so that each run has its own error.log.
 */
final class ToolRun {
    static final String UNZIPPER = "com.marrowfen.tool.Unzipper";
    static final String PACKER = "com.marrowfen.tool.Packer";

    final int exitCode;
    final String output;
    /** The content of error.log beside the jar after the run, or null when there is none. */
    final String errorLog;

    private ToolRun(int exitCode, String output, String errorLog) {
        this.exitCode = exitCode;
        this.output = output;
        this.errorLog = errorLog;
    }

    /** Runs java [properties] -classpath jar mainClass args. */
    static ToolRun run(Path jar, List<String> properties, String mainClass, String... args) throws IOException, InterruptedException {
        return run(jar, properties, Map.of(), mainClass, args);
    }

    /** As above, with these environment variables; the tool's own variables are otherwise unset. */
    static ToolRun run(Path jar, List<String> properties, Map<String, String> environment, String mainClass, String... args)
            throws IOException, InterruptedException {
        List<String> command = new ArrayList<>();
        command.add(Path.of(System.getProperty("java.home"), "bin", "java").toString());
        command.addAll(properties);
        command.addAll(Arrays.asList("-classpath", jar.toString(), mainClass));
        command.addAll(Arrays.asList(args));
        ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true).redirectInput(new File("/dev/null"));
        builder.environment().keySet().removeAll(List.of("FOLVANE_LANGUAGE", "FOLVANE_UNPACK_BUDGET"));
        builder.environment().putAll(environment);
        Process process = builder.start();
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        int exitCode = process.waitFor();
        Path log = jar.resolveSibling("error.log");
        String errorLog = Files.exists(log) ? Files.readString(log, StandardCharsets.UTF_8) : null;
        return new ToolRun(exitCode, output, errorLog);
    }

    @Override
    public String toString() {
        return "exit code " + exitCode + ", error.log " + (errorLog == null ? "absent" : "\"" + errorLog + "\"") + ", output: " + output.trim();
    }
}
