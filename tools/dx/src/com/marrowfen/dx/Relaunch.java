package com.marrowfen.dx;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * A conversion is a short burst of work, over in a second or a few, and on a two-core machine
 * HotSpot's optimising compiler (C2) spends as much processor time compiling as the conversion
 * spends converting, twice the time in all. The build starts dx as {@code java -jar dx.jar ...}
 * with no JVM options, so dx starts itself once more, as a child JVM with the quick compiler
 * only and the serial collector, and waits for it: that halves the time of a conversion, at the
 * cost of one JVM start (some 40 ms). The child ends itself as soon as this parent is gone, so
 * a build that stops dx stops the conversion too. Where the child cannot be started, dx converts in this JVM; so it does with
 * DX_IN_PROCESS=1 in the environment or -Ddx.inProcess=true. The child gets the parent's heap
 * limit (so java -Xmx... -jar dx.jar still means what it says); other JVM options of the parent
 * are not passed on.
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
            String classPath = System.getProperty("java.class.path", "");
            if (classPath.isEmpty()) {
                return null;
            }
            List<String> command = new ArrayList<>();
            command.add(System.getProperty("java.home") + File.separator + "bin" + File.separator
                    + (windows ? "java.exe" : "java"));
            command.addAll(CHILD_OPTIONS);
            long maxHeap = Runtime.getRuntime().maxMemory();
            if (maxHeap != Long.MAX_VALUE) {
                command.add("-Xmx" + Math.max(64, maxHeap >> 20) + "m");
            }
            command.add("-D" + CHILD_PROPERTY + "=true");
            if (Boolean.getBoolean("dx.timing")) {
                command.add("-Ddx.timing=true");
            }
            command.add("-classpath");
            command.add(classPath);
            command.add(Main.class.getName());
            command.addAll(Arrays.asList(args));
            child = new ProcessBuilder(command).redirectOutput(ProcessBuilder.Redirect.INHERIT)
                    .redirectError(ProcessBuilder.Redirect.INHERIT).start();
        } catch (IOException | RuntimeException e) {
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

    /**
     * In the child: halts when the parent process is gone. It asks every 100 ms (through
     * ProcessHandle, by reflection, as dx is built for Java 8): a thread blocked reading standard
     * input until the parent's pipe closes would be simpler, but it holds up the JVM's exit.
     */
    static void watchParent() {
        final Object parent;
        final java.lang.reflect.Method isAlive;
        try {
            Class<?> handles = Class.forName("java.lang.ProcessHandle");
            Object current = handles.getMethod("current").invoke(null);
            java.util.Optional<?> found = (java.util.Optional<?>) handles.getMethod("parent").invoke(current);
            if (!found.isPresent()) {
                return;
            }
            parent = found.get();
            isAlive = handles.getMethod("isAlive");
        } catch (ReflectiveOperationException | RuntimeException e) {
            return;
        }
        Thread watcher = new Thread(() -> {
            try {
                while (Boolean.TRUE.equals(isAlive.invoke(parent))) {
                    Thread.sleep(100);
                }
            } catch (ReflectiveOperationException | InterruptedException | RuntimeException e) {
                return;
            }
            Runtime.getRuntime().halt(3);
        }, "dx parent watcher");
        watcher.setDaemon(true);
        watcher.start();
    }
}
