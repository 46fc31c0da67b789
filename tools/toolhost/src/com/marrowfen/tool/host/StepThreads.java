package com.marrowfen.tool.host;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.Arrays;

/**
 * A step's "main" thread and every thread it starts (they join this group), waited for as the JVM
 * waits for non-daemon threads before it exits.
 */
final class StepThreads extends ThreadGroup {
    /** How often waiting for the threads looks whether one of them exited in the meantime. */
    private static final long POLL_MILLIS = 20;
    /** How long an exiting thread may take to unwind before the next step starts. */
    private static final long UNWIND_MILLIS = 1000;

    private final String mainClass;
    private Thread main;
    private volatile boolean mainFailed;

    /** The group outlives the step on JDKs whose thread groups hold their subgroups, so it keeps little. */
    StepThreads(String mainClass) {
        super("main");
        this.mainClass = mainClass;
    }

    void start(Method mainMethod, String[] arguments, ClassLoader loader) {
        main = new Thread(this, () -> {
            try {
                mainMethod.invoke(null, (Object) arguments);
            } catch (InvocationTargetException e) {
                uncaughtException(Thread.currentThread(), e.getCause());
            } catch (IllegalAccessException e) {
                uncaughtException(Thread.currentThread(), e);
            }
        }, "main");
        main.setContextClassLoader(loader);
        main.start();
    }

    /** The step's exit status once it exited or its last non-daemon thread ended. */
    int awaitExitStatus(Step step) throws InterruptedException {
        while (!step.hasExited()) {
            Thread running = firstNonDaemon();
            if (running == null) {
                break;
            }
            running.join(POLL_MILLIS);
        }
        if (step.hasExited()) {
            main.join(UNWIND_MILLIS);
            return step.exitStatus();
        }
        return mainFailed ? 1 : 0;
    }

    /**
     * Asks threads still running after the step ended to stop (Java offers no way to end them),
     * and lets go of the step's loader where the finished main thread still holds it.
     */
    void finish() {
        for (Thread thread : threads()) {
            thread.interrupt();
        }
        if (main != null && !main.isAlive()) {
            main.setContextClassLoader(null);
        }
    }

    /** As java reports an uncaught exception, except for the exits the hooks turned into errors. */
    @Override
    public void uncaughtException(Thread thread, Throwable failure) {
        if (failure instanceof StepExit) {
            return;
        }
        if (thread == main) {
            mainFailed = true;
            dropFramesBelowMain(failure);
        }
        super.uncaughtException(thread, failure);
    }

    /** The trace ends at main, as it does when java itself calls it. */
    private void dropFramesBelowMain(Throwable failure) {
        StackTraceElement[] frames = failure.getStackTrace();
        for (int i = frames.length - 1; i >= 0; i--) {
            if (frames[i].getClassName().equals(mainClass) && frames[i].getMethodName().equals("main")) {
                failure.setStackTrace(Arrays.copyOf(frames, i + 1));
                return;
            }
        }
    }

    private Thread firstNonDaemon() {
        for (Thread thread : threads()) {
            if (!thread.isDaemon() && thread.isAlive()) {
                return thread;
            }
        }
        return null;
    }

    private Thread[] threads() {
        Thread[] threads = new Thread[activeCount() + 8];
        int count;
        while ((count = enumerate(threads, true)) == threads.length) {
            threads = new Thread[threads.length * 2];
        }
        return Arrays.copyOf(threads, count);
    }
}
