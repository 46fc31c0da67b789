package com.marrowfen.tool.host;

/**
 * Thrown where a step called System.exit, Runtime.exit or Runtime.halt, to end that thread; the
 * status is already recorded, so a tool that catches and swallows this still exits with it.
 */
final class StepExit extends Error {
    private static final long serialVersionUID = 1L;

    StepExit(int status) {
        super("exit " + status, null, false, false);
    }
}
