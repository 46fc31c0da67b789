package com.marrowfen.mobile.quirel.androidtests;

import org.junit.runner.JUnitCore;
import org.junit.runner.Result;
import org.junit.runner.notification.Failure;

/**
 * Runs the named test classes in one JVM, so that the framework of the level is set up once,
 * and ends with the closing line ctest's log readers know.
 */
public final class LevelRun {
    private LevelRun() {
    }

    public static void main(String[] classNames) throws ClassNotFoundException {
        Class<?>[] classes = new Class<?>[classNames.length];
        for (int i = 0; i < classNames.length; i++) {
            classes[i] = Class.forName(LevelRun.class.getPackage().getName() + "." + classNames[i]);
        }
        Result result = new JUnitCore().run(classes);
        for (Failure failure : result.getFailures()) {
            System.out.println("FAILED " + failure.getTestHeader());
            System.out.println(failure.getTrace());
        }
        int failed = result.getFailureCount();
        System.out.println(Math.max(0, result.getRunCount() - failed) + " passed, " + failed + " failed, "
                + result.getIgnoreCount() + " skipped");
        System.exit(failed == 0 ? 0 : 1);
    }
}
