package com.marrowfen.dx;

/**
 * With the system property dx.timing set (java -Ddx.timing=true -jar dx.jar ...), prints how
 * long each phase of a conversion took, and the time since the JVM started, to standard error.
 */
final class PhaseTimer {
    private final boolean enabled = Boolean.getBoolean("dx.timing");
    private long last = System.nanoTime();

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
            System.err.println("dx timing: " + name + " " + (now - last) / 1_000_000 + " ms");
        }
        last = now;
    }
}
