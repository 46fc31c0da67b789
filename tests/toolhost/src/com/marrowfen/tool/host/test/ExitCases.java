package com.marrowfen.tool.host.test;

import java.util.List;

/** How a step ends and the status the host reports for it, as java would. */
final class ExitCases {
    private ExitCases() {
    }

    private record Row(String name, List<String> command, int status, String outputPart) {
    }

    static HostCases cases(Fixtures fixtures) {
        List<Row> table = List.of(
                new Row("System.exit", fixtures.tool("exit", "3"), 3, ""),
                new Row("Runtime.exit", fixtures.tool("runtime-exit", "4"), 4, ""),
                new Row("Runtime.halt", fixtures.tool("halt", "5"), 5, ""),
                new Row("an exit status keeps its low eight bits", fixtures.tool("exit", "-1"), 255, ""),
                new Row("System.exit through a method reference", fixtures.tool("exit-reference", "8"), 8, ""),
                new Row("an exit the tool catches and swallows still ends the step", fixtures.tool("swallow-exit", "6"), 6, ""),
                new Row("an exit from a thread that outlives main", fixtures.tool("thread-exit", "7"), 7, ""),
                new Row("main returns: 0 once the non-daemon threads end", fixtures.tool("late-thread"), 0, "late thread done"),
                new Row("an uncaught exception: 1 and java's report",
                        fixtures.tool("throw"), 1, "Exception in thread \"main\" java.lang.IllegalStateException: thrown by the fixture"),
                new Row("out of memory fails the step, not the host", fixtures.tool("exhaust-memory"), 1, "java.lang.OutOfMemoryError"),
                new Row("a main class that is not there",
                        List.of("-classpath", fixtures.classes().toString(), "fixture.Missing"), 1,
                        "Error: Could not find or load main class fixture.Missing\nCaused by: java.lang.ClassNotFoundException: fixture.Missing"),
                new Row("the host still serves after all of the above", fixtures.tool("return"), 0, "returned"));
        HostCases cases = new HostCases();
        for (Row row : table) {
            cases.add(row.name(), host -> HostCases.expectExit(host.run(row.command()), row.status(), row.outputPart()));
        }
        cases.add("an uncaught exception's trace ends at main, as java prints it", host -> {
            String[] lines = host.run(fixtures.tool("throw")).output().split("\n");
            HostCases.check(lines[lines.length - 1].startsWith("\tat fixture.FixtureTool.main("),
                    "the trace goes on below main: " + String.join("\n", lines));
        });
        return cases;
    }
}
