package com.marrowfen.tool.host;

import java.io.IOException;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.charset.Charset;

/**
 * What System.out and System.err write to: the running step's tail, in the order written, or the
 * host's stderr between steps (stdout carries replies only). Streams that outlive a step, such as
 * a logging handler that kept System.err, thus still land in the step that is running.
 */
final class StepOutput extends OutputStream {
    private final OutputStream idle;
    private final Charset charset;
    private volatile OutputTail step;

    StepOutput(OutputStream idle, Charset charset) {
        this.idle = idle;
        this.charset = charset;
    }

    /** A new stream for System.out or System.err; new per step, since a tool may close its own. */
    PrintStream newPrintStream() {
        return new PrintStream(this, true, charset);
    }

    /** Sends output to this step's tail, or back to stderr when null. */
    void divertTo(OutputTail tail) {
        step = tail;
    }

    @Override
    public void write(int b) throws IOException {
        write(new byte[] {(byte) b}, 0, 1);
    }

    @Override
    public void write(byte[] bytes, int offset, int length) throws IOException {
        OutputTail tail = step;
        if (tail != null) {
            tail.write(bytes, offset, length);
        } else {
            idle.write(bytes, offset, length);
        }
    }

    @Override
    public void flush() throws IOException {
        idle.flush();
    }

    /** A tool closing System.out closes its own PrintStream only, never the host's stderr. */
    @Override
    public void close() {
    }
}
