package com.marrowfen.tool;

import java.io.File;
import java.io.IOException;
import java.security.GeneralSecurityException;
import java.security.KeyStore;

/**
 * {@code -KS keystore}: whether the template's keystore opens with the password in
 * FOLVANE_KEYSTORE_PASSWORD, so that the desktop program can ask for the right one before the
 * long work of a build rather than fail at signing. It needs no JVM of its own: the build runs it
 * where it runs the unpack runs. Exit code 1 when the keystore opens, 0 when it does not, as for
 * every run of this tool; the reason goes to standard error only, never into error.log, which
 * tells of unpack failures.
 */
final class KeystoreCheck {
    static final String MODE = "-KS";
    static final String PASSWORD_VARIABLE = "FOLVANE_KEYSTORE_PASSWORD";

    private KeystoreCheck() {
    }

    static boolean opens(String keystore) {
        String password = System.getenv(PASSWORD_VARIABLE);
        if (password == null) {
            System.err.println("keystore check: " + PASSWORD_VARIABLE + " is not set");
            return false;
        }
        try {
            KeyStore.getInstance(new File(keystore), password.toCharArray());
            return true;
        } catch (IOException | GeneralSecurityException | IllegalArgumentException e) {
            // Worded as the JDK words it ("... password was incorrect"), which the program recognises.
            System.err.println("keystore check: " + e);
            return false;
        }
    }
}
