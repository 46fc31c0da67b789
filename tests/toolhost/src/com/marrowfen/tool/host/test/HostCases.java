package com.marrowfen.tool.host.test;

import java.util.ArrayList;
import java.util.List;

/**
 * Named cases run one after another against one host, as a build's steps are, with a
 * ctest-readable summary; after the last the host must exit 0 at the end of its input.
 */
final class HostCases {
    interface Body {
        void run(HostSession host) throws Exception;
    }

    private record Case(String name, Body body) {
    }

    private final List<Case> cases = new ArrayList<>();

    void add(String name, Body body) {
        cases.add(new Case(name, body));
    }

    /** True when every case passed and the host then exited 0. */
    boolean runAll(String group, HostSession host) throws Exception {
        int failed = 0;
        for (Case each : cases) {
            try {
                each.body().run(host);
                System.out.println("PASS " + group + ": " + each.name());
            } catch (Throwable e) {
                System.out.println("FAIL " + group + ": " + each.name() + ": " + e);
                e.printStackTrace(System.out);
                failed++;
            }
        }
        int hostStatus = host.finish();
        System.out.println((hostStatus == 0 ? "PASS " : "FAIL ") + group + ": the host exits 0 at end of input (got " + hostStatus + ")");
        System.out.println((cases.size() - failed) + " passed, " + failed + " failed");
        return failed == 0 && hostStatus == 0;
    }

    static void check(boolean condition, String what) {
        if (!condition) {
            throw new AssertionError(what);
        }
    }

    /** An exit reply with this status whose output contains this text. */
    static void expectExit(HostSession.Reply reply, int status, String outputPart) {
        check(reply.kind().equals("exit") && reply.status() == status && reply.output().contains(outputPart),
                "expected exit " + status + " with \"" + outputPart + "\", got " + reply);
    }
}
