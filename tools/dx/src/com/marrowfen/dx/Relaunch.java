package com.marrowfen.dx;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * A conversion is a short burst of work, over in a second or a few, and on a two-core machine
 * HotSpot's optimising compiler (C2) spends as much processor time compiling as the conversion
 * spends converting, twice the time in all. The build starts dx as {@code java -jar dx.jar ...}
 * with no JVM options, so dx starts itself once more, as a child JVM with the quick compiler
 * only and the serial collector, and waits for it: that halves the time of a conversion, at the
 * cost of one JVM start (some 40 ms). The child ends itself as soon as this parent is gone (its
 * standard input, a pipe from the parent, closes), so a build that stops dx stops the
 * conversion too. Where the child cannot be started, dx converts in this JVM; so it does with
 * DX_IN_PROCESS=1 in the environment or -Ddx.inProcess=true.
 */
final class Relaunch {
    private static final String CHILD_PROPERTY = "dx.child";
    private static final List<String> CHILD_OPTIONS = Arrays.asList("-XX:+IgnoreUnrecognizedVMOptions",
            "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC", "-XX:-UsePerfData", "-Xss4m");

    private Relaunch() {
    }

    static boolean isChild() {
        return System.getProperty(CHILD_PROPERTY) != null;
    }

    static boolean wanted() {
        return !isChild() && System.getenv("DX_IN_PROCESS") == null && !Boolean.getBoolean("dx.inProcess");
    }

    /** Runs dx in a child JVM; its exit status, or null when it could not be started. */
    static Integer run(String[] args) {
        Process child;
        try {
            boolean windows = System.getProperty("os.name", "").startsWith("Windows");
            Path java = Paths.get(System.getProperty("java.home"), "bin", windows ? "java.exe" : "java");
            Path jar = Paths.get(Main.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            List<String> command = new ArrayList<>();
            command.add(java.toString());
            command.addAll(CHILD_OPTIONS);
            command.add("-D" + CHILD_PROPERTY + "=true");
            if (Boolean.getBoolean("dx.timing")) {
                command.add("-Ddx.timing=true");
            }
            command.add("-classpath");
            command.add(jar.toString());
            command.add(Main.class.getName());
            command.addAll(Arrays.asList(args));
            child = new ProcessBuilder(command).redirectOutput(ProcessBuilder.Redirect.INHERIT)
                    .redirectError(ProcessBuilder.Redirect.INHERIT).start();
        } catch (IOException | RuntimeException | java.net.URISyntaxException e) {
            return null;
        }
        while (true) {
            try {
                return child.waitFor();
            } catch (InterruptedException e) {
                child.destroy();
            }
        }
    }

    /** In the child: halts when the parent's end of standard input closes, that is when the parent ends. */
    static void watchParent() {
        Thread watcher = new Thread(() -> {
            InputStream in = System.in;
            try {
                while (in.read() >= 0) {
                    continue;
                }
            } catch (IOException e) {
                // the pipe is gone: so is the parent
            }
            Runtime.getRuntime().halt(3);
        }, "dx parent watcher");
        watcher.setDaemon(true);
        watcher.start();
    }
}
