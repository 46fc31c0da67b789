package com.marrowfen.tool.host;

import java.util.Collections;
import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.atomic.AtomicInteger;

/** What the hooks need of the running step: its own environment entries and the status it exited with, if it did. */
final class Step {
    private static final int NOT_EXITED = -1;

    private final Map<String, String> environment;
    private final AtomicInteger exitStatus = new AtomicInteger(NOT_EXITED);

    Step(Map<String, String> environment) {
        this.environment = Map.copyOf(environment);
    }

    String getenv(String name) {
        String value = environment.get(name);
        return value != null ? value : System.getenv(name);
    }

    Map<String, String> getenv() {
        Map<String, String> all = new HashMap<>(System.getenv());
        all.putAll(environment);
        return Collections.unmodifiableMap(all);
    }

    /** The first exit wins, as in a JVM where a second System.exit never gets to end the process. */
    void exit(int status) {
        exitStatus.compareAndSet(NOT_EXITED, status & 0xFF);
    }

    boolean hasExited() {
        return exitStatus.get() != NOT_EXITED;
    }

    /** A process exit status: the low eight bits of what the step passed to exit. */
    int exitStatus() {
        return exitStatus.get();
    }
}
