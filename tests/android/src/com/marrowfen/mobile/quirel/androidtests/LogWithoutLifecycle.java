package com.marrowfen.mobile.quirel.androidtests;

import java.io.ByteArrayOutputStream;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

/**
 * The framework's log as the tests show it, without the test library's record of every activity's
 * lifecycle: a few hundred lines a run that would bury a failure's own lines in a shortened log.
 * A record starts with its level and tag ("D/StrictMode: ..."); the lines after it until the next
 * record (a message's own lines, a stack trace) go with it.
 */
final class LogWithoutLifecycle extends OutputStream {
    private static final String LIFECYCLE = "D/LifecycleMonitor:";

    private final PrintStream sink;
    private final ByteArrayOutputStream line = new ByteArrayOutputStream();
    private boolean recordShown = true;

    private LogWithoutLifecycle(PrintStream sink) {
        this.sink = sink;
    }

    static PrintStream to(PrintStream sink) {
        return new PrintStream(new LogWithoutLifecycle(sink), true, StandardCharsets.UTF_8);
    }

    @Override
    public synchronized void write(int b) {
        line.write(b);
        if (b == '\n') {
            endLine();
        }
    }

    @Override
    public synchronized void flush() {
        sink.flush();
    }

    private void endLine() {
        String text = line.toString(StandardCharsets.UTF_8);
        line.reset();
        if (text.length() > 2 && text.charAt(1) == '/' && "VDIWEA".indexOf(text.charAt(0)) >= 0) {
            recordShown = !text.startsWith(LIFECYCLE);
        }
        if (recordShown) {
            sink.print(text);
        }
    }
}
