package com.marrowfen.tool.test;

import java.nio.file.Path;

/**
 * Black-box tests of fvmtool.jar, run as the desktop program's build runs it, and of the packer.
 * Usage: FvmToolTests <group> <fvmtool.jar> <fvmpacker.jar>; exit code 0 when every case passed.
 */
public final class FvmToolTests {
    private FvmToolTests() {
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 4) {
            System.err.println("usage: FvmToolTests <books|program|customisation|safety|failures|hostile> <fvmtool.jar> <fvmpacker.jar> <fixtures>");
            System.exit(2);
        }
        Fixture.unzipperJar = Path.of(args[1]).toAbsolutePath();
        Fixture.packerJar = Path.of(args[2]).toAbsolutePath();
        Fixture.fixtures = Path.of(args[3]).toAbsolutePath();
        TestCases cases;
        switch (args[0]) {
            case "books": cases = BookUnpackTests.cases(); break;
            case "program": cases = ProgramFileTests.cases(); break;
            case "customisation": cases = AppCustomisationTests.cases(); break;
            case "safety": cases = ArchiveSafetyTests.cases(); break;
            case "failures": cases = FailureReportTests.cases(); break;
            case "hostile": cases = HostileBookTests.cases(); break;
            default: throw new IllegalArgumentException("unknown group " + args[0]);
        }
        System.exit(cases.runAll(args[0]) ? 0 : 1);
    }
}
