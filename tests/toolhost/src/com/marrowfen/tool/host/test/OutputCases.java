package com.marrowfen.tool.host.test;

/** What a reply carries of a step's System.out and System.err. */
final class OutputCases {
    private static final int TAIL_BYTES = 64 * 1024;

    private OutputCases() {
    }

    static HostCases cases(Fixtures fixtures) {
        HostCases cases = new HostCases();
        cases.add("both streams, in the order written", host -> {
            String output = host.run(fixtures.tool("interleave")).output();
            HostCases.check(output.equals("out 1\nerr 1\nout 2 err 2\n"), "output was " + output);
        });
        cases.add("only the last 64 KiB", host -> {
            String output = host.run(fixtures.tool("flood", "20000")).output();
            HostCases.check(output.length() == TAIL_BYTES && output.endsWith("line 19998\nline 19999\nEND\n")
                    && !output.contains("line 0\n"), "kept " + output.length() + " bytes ending " + output.substring(Math.max(0, output.length() - 40)));
        });
        cases.add("a step that closes System.out leaves the next step's output alone", host -> {
            HostCases.expectExit(host.run(fixtures.tool("close-out")), 0, "");
            HostCases.expectExit(host.run(fixtures.tool("return")), 0, "returned");
        });
        return cases;
    }
}
