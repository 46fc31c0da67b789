package com.marrowfen.tool.host.test;

import java.io.BufferedInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/** A tool host process started as the desktop program starts it, spoken to over its pipes. */
final class HostSession {
    /** This test's own java, which is also the java the host runs as. */
    static final String JAVA = Path.of(System.getProperty("java.home"), "bin", "java").toString();

    /** A reply: "exit" with a status, or "cannot" (status -1) with a reason as output. */
    record Reply(String kind, int status, String output) {
        @Override
        public String toString() {
            return kind + " " + status + ": " + output.trim();
        }
    }

    private final Process process;
    private final OutputStream requests;
    private final InputStream replies;

    private HostSession(Process process) {
        this.process = process;
        requests = process.getOutputStream();
        replies = new BufferedInputStream(process.getInputStream());
    }

    /**
     * Starts java [jvmOptions] -jar toolhost.jar with HOST_ONLY=inherited in its environment,
     * and waits for its "ready" line. The host's own stderr goes to the test's.
     */
    static HostSession start(Path hostJar, List<String> jvmOptions) throws IOException {
        List<String> command = new ArrayList<>(List.of(JAVA));
        command.addAll(jvmOptions);
        command.addAll(List.of("-jar", hostJar.toString()));
        ProcessBuilder builder = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.INHERIT);
        builder.environment().put("HOST_ONLY", "inherited");
        HostSession session = new HostSession(builder.start());
        String first = session.readLine();
        if (!"ready".equals(first)) {
            throw new IOException("the host began with " + first + " instead of ready");
        }
        return session;
    }

    /** Runs this java with these arguments and NAME=value entries. */
    Reply run(List<String> arguments, String... environment) throws IOException {
        return run(JAVA, arguments, environment);
    }

    Reply run(String program, List<String> arguments, String... environment) throws IOException {
        ByteArrayOutputStream request = new ByteArrayOutputStream();
        request.writeBytes(("run " + arguments.size() + " " + environment.length + "\n").getBytes(StandardCharsets.US_ASCII));
        writeItem(request, program);
        arguments.forEach(argument -> writeItem(request, argument));
        for (String entry : environment) {
            writeItem(request, entry);
        }
        requests.write(request.toByteArray());
        requests.flush();
        return readReply();
    }

    /** Closes the host's input, as the desktop program does at the end of a build; the host's exit status. */
    int finish() throws IOException, InterruptedException {
        requests.close();
        int status = process.waitFor();
        String extra = new String(replies.readAllBytes(), StandardCharsets.UTF_8);
        if (!extra.isEmpty()) {
            throw new AssertionError("the host wrote more than replies to stdout: " + extra);
        }
        return status;
    }

    private Reply readReply() throws IOException {
        String header = readLine();
        if (header == null) {
            throw new IOException("the host ended instead of replying");
        }
        String[] words = header.split(" ");
        boolean exit = words[0].equals("exit") && words.length == 3;
        if (!exit && !(words[0].equals("cannot") && words.length == 2)) {
            throw new IOException("not a reply: " + header);
        }
        int length = Integer.parseInt(words[words.length - 1]);
        byte[] body = replies.readNBytes(length);
        if (body.length != length) {
            throw new IOException("the reply ended early");
        }
        return new Reply(words[0], exit ? Integer.parseInt(words[1]) : -1, new String(body, StandardCharsets.UTF_8));
    }

    private static void writeItem(ByteArrayOutputStream request, String item) {
        byte[] bytes = item.getBytes(StandardCharsets.UTF_8);
        request.writeBytes((bytes.length + "\n").getBytes(StandardCharsets.US_ASCII));
        request.writeBytes(bytes);
    }

    private String readLine() throws IOException {
        ByteArrayOutputStream line = new ByteArrayOutputStream();
        for (int c = replies.read(); c != '\n'; c = replies.read()) {
            if (c < 0) {
                return line.size() == 0 ? null : line.toString(StandardCharsets.UTF_8);
            }
            line.write(c);
        }
        return line.toString(StandardCharsets.UTF_8);
    }
}
