package com.marrowfen.dx;

/**
 * With the system property dx.timing set (java -Ddx.timing=true -jar dx.jar ...), prints how
 * long each phase of a conversion took (wall clock, and the main thread's processor time, which
 * other processes on the machine do not inflate), and the time since the JVM started, to standard error.
 */
final class PhaseTimer {
    private final boolean enabled = Boolean.getBoolean("dx.timing");
    private final java.lang.management.ThreadMXBean threads = java.lang.management.ManagementFactory.getThreadMXBean();
    private long last = System.nanoTime();
    private long lastCpu = enabled ? threads.getCurrentThreadCpuTime() : 0;

    PhaseTimer() {
        if (enabled) {
            long sinceStart = System.currentTimeMillis()
                    - java.lang.management.ManagementFactory.getRuntimeMXBean().getStartTime();
            System.err.println("dx timing: JVM start to conversion " + sinceStart + " ms");
        }
    }

    void phase(String name) {
        long now = System.nanoTime();
        if (enabled) {
            long cpu = threads.getCurrentThreadCpuTime();
            System.err.println("dx timing: " + name + " " + (now - last) / 1_000_000 + " ms (main thread cpu "
                    + (cpu - lastCpu) / 1_000_000 + " ms)");
            lastCpu = cpu;
        }
        last = now;
    }
}
