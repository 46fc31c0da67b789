package com.marrowfen.tool.host;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.net.URLConnection;
import java.nio.charset.Charset;
import java.nio.charset.StandardCharsets;

/**
 * One JVM for a whole build: runs the build's Java steps one after another, each as if it were
 * its own java process, as the desktop program asks over stdin (see Protocol). Started as
 * {@code java -jar toolhost.jar}; exits 0 at the end of its input.
 */
public final class ToolHost {
    private ToolHost() {
    }

    public static void main(String[] args) throws InterruptedException {
        if (!RewritingAgent.isInstalled()) {
            System.err.println("toolhost: start it as java -jar toolhost.jar, so that its class rewriting is in place");
            System.exit(2);
        }
        StepOutput output = new StepOutput(new FileOutputStream(FileDescriptor.err), consoleCharset());
        System.setOut(output.newPrintStream());
        System.setErr(output.newPrintStream());
        // A jar URL a tool opens would otherwise stay open in a JVM-wide cache for the whole build.
        URLConnection.setDefaultUseCaches("jar", false);
        Protocol protocol = new Protocol(new BufferedInputStream(new FileInputStream(FileDescriptor.in)),
                new BufferedOutputStream(new FileOutputStream(FileDescriptor.out)));
        StepRunner runner = new StepRunner(output);
        try {
            protocol.ready();
            for (Request request = protocol.read(); request != null; request = protocol.read()) {
                serve(protocol, runner, request);
            }
        } catch (IOException e) {
            System.err.println("toolhost: " + e.getMessage());
            System.exit(2);
        }
        // Threads a step left behind must not keep the host alive.
        System.exit(0);
    }

    private static void serve(Protocol protocol, StepRunner runner, Request request) throws IOException, InterruptedException {
        try {
            StepRunner.Result result = runner.run(JavaCommand.parse(request));
            protocol.exit(result.exitStatus(), result.output());
        } catch (CannotRun e) {
            protocol.cannot(e.getMessage());
        } catch (OutOfMemoryError e) {
            protocol.exit(1, e.toString().getBytes(StandardCharsets.UTF_8));
        }
    }

    /** The charset java would write a tool's System.out with. */
    private static Charset consoleCharset() {
        for (String property : new String[] {"stdout.encoding", "sun.stdout.encoding"}) {
            String name = System.getProperty(property);
            if (name != null && Charset.isSupported(name)) {
                return Charset.forName(name);
            }
        }
        return Charset.defaultCharset();
    }
}
