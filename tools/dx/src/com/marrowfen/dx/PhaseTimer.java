package com.marrowfen.dx;

import java.lang.management.ManagementFactory;
import java.lang.management.ThreadMXBean;

/**
 * With the system property dx.timing set (java -Ddx.timing=true -jar dx.jar ...), prints how
 * long each phase of a conversion took (wall clock, and the main thread's processor time, which
 * other processes on the machine do not inflate), and the time since the JVM started, to
 * standard error. Without it, it touches nothing: the management classes cost start-up time.
 */
final class PhaseTimer {
    private final ThreadMXBean threads;
    private long last = System.nanoTime();
    private long lastCpu;

    PhaseTimer() {
        threads = Boolean.getBoolean("dx.timing") ? ManagementFactory.getThreadMXBean() : null;
        if (threads != null) {
            lastCpu = threads.getCurrentThreadCpuTime();
            long sinceStart = System.currentTimeMillis() - ManagementFactory.getRuntimeMXBean().getStartTime();
            System.err.println("dx timing: JVM start to conversion " + sinceStart + " ms");
        }
    }

    void phase(String name) {
        long now = System.nanoTime();
        if (threads != null) {
            long cpu = threads.getCurrentThreadCpuTime();
            System.err.println("dx timing: " + name + " " + (now - last) / 1_000_000 + " ms (main thread cpu "
                    + (cpu - lastCpu) / 1_000_000 + " ms)");
            lastCpu = cpu;
        }
        last = now;
    }
}
