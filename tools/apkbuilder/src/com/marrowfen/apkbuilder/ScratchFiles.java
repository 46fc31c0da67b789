package com.marrowfen.apkbuilder;

import java.io.IOException;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.security.SecureRandom;

/**
 * Scratch files beside the package, named as the desktop program names its temporary files:
 * the package's name, ".folvane-", this process's id, "-" and six letters or digits. A builder
 * killed by a cancel cannot remove its own; the program's next start (or the build that cancelled
 * it) knows the name, sees that the process has ended and removes them.
 */
final class ScratchFiles {
    private static final String LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    private static final int RANDOM_LENGTH = 6;
    private static final SecureRandom RANDOM = new SecureRandom();

    private ScratchFiles() {
    }

    static Path create(Path output) throws IOException {
        // The builder runs on Java 8 too, which has no ProcessHandle.
        String pid = Paths.get("/proc/self").toRealPath().getFileName().toString();
        String prefix = output.getFileName() + ".folvane-" + pid + "-";
        for (;;) {
            StringBuilder name = new StringBuilder(prefix);
            for (int i = 0; i < RANDOM_LENGTH; i++) {
                name.append(LETTERS.charAt(RANDOM.nextInt(LETTERS.length())));
            }
            try {
                return Files.createFile(output.resolveSibling(name.toString()));
            } catch (FileAlreadyExistsException taken) {
                // Another scratch file has the name: draw again.
            }
        }
    }
}
