package com.marrowfen.tool.host;

/** A step the host cannot run as its own java process would run; the desktop program starts that process instead. */
final class CannotRun extends Exception {
    private static final long serialVersionUID = 1L;

    CannotRun(String reason) {
        super(reason);
    }
}
