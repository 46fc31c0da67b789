package com.marrowfen.tool.host.test;

import java.io.File;
import java.util.List;

/** Nothing of one step reaches the next: static state, environment, class path, JVM settings, the host's own classes. */
final class IsolationCases {
    private IsolationCases() {
    }

    static HostCases cases(Fixtures fixtures) {
        HostCases cases = new HostCases();
        cases.add("each step has fresh static state", host -> {
            HostCases.expectExit(host.run(fixtures.tool("count")), 0, "run 1");
            HostCases.expectExit(host.run(fixtures.tool("count")), 0, "run 1");
        });
        cases.add("a step's environment lies over the host's, in getenv(name) and getenv(), and goes with it", host -> {
            HostCases.expectExit(host.run(fixtures.tool("getenv", "FIXTURE_VALUE"), "FIXTURE_VALUE=from the step"),
                    0, "FIXTURE_VALUE=from the step map from the step\n");
            HostCases.expectExit(host.run(fixtures.tool("getenv", "HOST_ONLY")), 0, "HOST_ONLY=inherited map inherited\n");
            HostCases.expectExit(host.run(fixtures.tool("getenv", "HOST_ONLY"), "HOST_ONLY=overridden"),
                    0, "HOST_ONLY=overridden map overridden\n");
            HostCases.expectExit(host.run(fixtures.tool("getenv", "FIXTURE_VALUE")), 0, "FIXTURE_VALUE=null map null\n");
            HostCases.expectExit(host.run(fixtures.tool("getenv", "HOST_ONLY")), 0, "HOST_ONLY=inherited map inherited\n");
        });
        cases.add("java.class.path is the step's class path as written", host -> {
            String classPath = fixtures.classes() + File.pathSeparator + fixtures.classes().resolve("absent");
            String output = host.run(List.of("-cp", classPath, "fixture.FixtureTool", "class-path")).output();
            HostCases.check(output.equals(classPath + "\n"), "java.class.path was " + output);
            output = host.run(fixtures.tool("class-path")).output();
            HostCases.check(output.equals(fixtures.classes() + "\n"), "java.class.path was " + output);
        });
        cases.add("properties, locale, time zone, streams and handlers come back after a step; stdin is empty", host -> {
            String before = host.run(fixtures.tool("report")).output();
            HostCases.check(before.contains("property null") && before.endsWith("stdin -1\n"), "unexpected report " + before);
            HostCases.expectExit(host.run(fixtures.tool("mutate")), 0, "mutated");
            String after = host.run(fixtures.tool("report")).output();
            HostCases.check(after.equals(before), "after a step that changed them: " + after + " instead of " + before);
        });
        cases.add("the system class loader is the step's, and the host's classes stay hidden", host ->
                HostCases.expectExit(host.run(fixtures.tool("system-loader")), 0, "system loader is mine true, host hidden true"));
        return cases;
    }
}
