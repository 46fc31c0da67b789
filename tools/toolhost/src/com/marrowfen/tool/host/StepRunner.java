package com.marrowfen.tool.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.PrintStream;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

/** Runs one step in this JVM as its own java process would run, and puts the JVM back afterwards. */
final class StepRunner {
    /** What a reply keeps of a step's output: its end, where the error usually is. */
    static final int OUTPUT_TAIL_BYTES = 64 * 1024;

    /** The step's exit status and the tail of what it wrote to System.out and System.err. */
    record Result(int exitStatus, byte[] output) {
    }

    private final StepOutput output;

    StepRunner(StepOutput output) {
        this.output = output;
    }

    Result run(Launch launch) throws CannotRun, InterruptedException {
        OutputTail tail = new OutputTail(OUTPUT_TAIL_BYTES);
        Step step = new Step(launch.environment());
        JvmState saved = new JvmState();
        StepClassLoader loader = new StepClassLoader(launch.classPath(), step);
        StepThreads threads = new StepThreads(launch.mainClass());
        try {
            System.setProperty("java.class.path", launch.classPathProperty());
            System.setIn(InputStream.nullInputStream());
            System.setOut(output.newPrintStream());
            System.setErr(output.newPrintStream());
            output.divertTo(tail);
            Method main = mainMethod(loader, launch.mainClass());
            if (main == null) {
                return new Result(1, tail.bytes());
            }
            threads.start(main, launch.arguments().toArray(new String[0]), loader);
            int status = threads.awaitExitStatus(step);
            return new Result(status, tail.bytes());
        } finally {
            output.divertTo(null);
            saved.restore();
            threads.finish();
            close(loader);
        }
    }

    /**
     * The main method, found as java finds it; null, with java's message in the output, when the
     * class cannot be loaded. A class without public static void main(String[]) is left to java:
     * newer JDKs start other forms of main.
     */
    private static Method mainMethod(ClassLoader loader, String name) throws CannotRun {
        PrintStream err = System.err;
        Class<?> mainClass;
        try {
            mainClass = Class.forName(name, false, loader);
        } catch (ClassNotFoundException | NoClassDefFoundError e) {
            err.println("Error: Could not find or load main class " + name);
            err.println("Caused by: " + e);
            return null;
        } catch (LinkageError e) {
            err.println("Error: LinkageError occurred while loading main class " + name);
            err.println("\t" + e);
            return null;
        }
        Method main;
        try {
            main = mainClass.getMethod("main", String[].class);
        } catch (NoSuchMethodException e) {
            throw new CannotRun("no public static void main(String[]) in " + name);
        } catch (LinkageError e) {
            err.println("Error: Unable to initialize main class " + name);
            err.println("Caused by: " + e.getClass().getName() + ": " + e.getLocalizedMessage());
            return null;
        }
        if (!Modifier.isStatic(main.getModifiers()) || main.getReturnType() != void.class) {
            throw new CannotRun("no public static void main(String[]) in " + name);
        }
        main.setAccessible(true);
        return main;
    }

    private static void close(StepClassLoader loader) {
        try {
            loader.close();
        } catch (IOException e) {
            System.err.println("toolhost: could not close a step's class path: " + e);
        }
    }
}
