package com.marrowfen.tool;

/** An expected failure whose message is the one line the user reads in error.log, in the interface language. */
final class UnpackFailure extends Exception {
    private static final long serialVersionUID = 1L;

    UnpackFailure(Message message, Object... arguments) {
        super(message.format(arguments));
    }

    UnpackFailure(Throwable cause, Message message, Object... arguments) {
        super(message.format(arguments), cause);
    }
}
