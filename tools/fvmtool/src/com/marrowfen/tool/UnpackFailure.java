package com.marrowfen.tool;

/** An expected failure whose message is the one line the user reads in error.log. */
final class UnpackFailure extends Exception {
    private static final long serialVersionUID = 1L;

    UnpackFailure(String message) {
        super(message);
    }

    UnpackFailure(String message, Throwable cause) {
        super(message, cause);
    }
}
