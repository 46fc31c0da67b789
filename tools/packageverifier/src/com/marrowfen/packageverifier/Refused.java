package com.marrowfen.packageverifier;

/** The package does not verify; the message says why, in the words the build shows the user. */
final class Refused extends Exception {
    private static final long serialVersionUID = 1L;

    Refused(String reason) {
        super(reason);
    }

    Refused(String reason, Throwable cause) {
        super(reason, cause);
    }

    /** Fails with `reason` unless `condition` holds. */
    static void unless(boolean condition, String reason) throws Refused {
        if (!condition) {
            throw new Refused(reason);
        }
    }
}
