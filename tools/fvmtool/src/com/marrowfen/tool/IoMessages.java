package com.marrowfen.tool;

import java.io.IOException;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileSystemException;
import java.nio.file.NoSuchFileException;

/** Short reasons for file errors: Java's own messages for these repeat the path or say nothing. */
final class IoMessages {
    private IoMessages() {
    }

    static String reason(IOException e) {
        if (e instanceof NoSuchFileException) {
            return Message.NO_SUCH_FILE_OR_FOLDER.format();
        }
        if (e instanceof AccessDeniedException) {
            return Message.PERMISSION_DENIED.format();
        }
        if (e instanceof FileSystemException) {
            String reason = ((FileSystemException) e).getReason();
            if (reason != null) {
                return reason;
            }
        }
        return e.getMessage() != null ? e.getMessage() : e.getClass().getSimpleName();
    }
}
