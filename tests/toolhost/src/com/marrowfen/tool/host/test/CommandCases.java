package com.marrowfen.tool.host.test;

import java.util.ArrayList;
import java.util.List;

/** The command forms the host runs itself, and those it hands back with "cannot". */
final class CommandCases {
    private CommandCases() {
    }

    private record Refused(String name, String program, List<String> command, String... environment) {
    }

    static HostCases cases(Fixtures fixtures) {
        HostCases cases = new HostCases();
        cases.add("-jar: Main-Class, the manifest's Class-Path, and the jar as java.class.path", host ->
                HostCases.expectExit(host.run(List.of("-jar", fixtures.toolJar().toString())), 0,
                        "hello from the library " + fixtures.toolJar() + "\n"));
        cases.add("--class-path and a main class named with slashes", host ->
                HostCases.expectExit(host.run(List.of("--class-path", fixtures.classes().toString(), "fixture/FixtureTool", "return")),
                        0, "returned"));
        List<String> withOption = new ArrayList<>(List.of("-Xmx64m"));
        withOption.addAll(fixtures.tool("return"));
        List<Refused> refused = List.of(
                new Refused("a program that is not java", "/bin/echo", fixtures.tool("return")),
                new Refused("a JVM option before the class path", HostSession.JAVA, withOption),
                new Refused("a class path without a main class", HostSession.JAVA, List.of("-cp", fixtures.classes().toString())),
                new Refused("a class path wildcard", HostSession.JAVA, List.of("-cp", fixtures.classes() + "/*", "fixture.FixtureTool")),
                new Refused("a jar without Main-Class", HostSession.JAVA, List.of("-jar", fixtures.jarWithoutMain().toString())),
                new Refused("a class without public static void main", HostSession.JAVA,
                        List.of("-cp", fixtures.classes().toString(), "fixture.NoMain")),
                new Refused("an environment entry without '='", HostSession.JAVA, fixtures.tool("return"), "NO_EQUALS_SIGN"));
        for (Refused each : refused) {
            cases.add("cannot: " + each.name(), host -> {
                HostSession.Reply reply = host.run(each.program(), each.command(), each.environment());
                HostCases.check(reply.kind().equals("cannot") && !reply.output().isEmpty(), "expected cannot, got " + reply);
            });
        }
        cases.add("the host still serves after refusing", host -> HostCases.expectExit(host.run(fixtures.tool("return")), 0, "returned"));
        return cases;
    }
}
