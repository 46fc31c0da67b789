package com.marrowfen.apkbuilder;

/** Two inputs of a package would give it the same entry name. */
final class DuplicateEntryException extends Exception {
    private static final long serialVersionUID = 1L;

    DuplicateEntryException(String name, String first, String second) {
        super("Found duplicate file for APK: " + name + "\nOrigin 1: " + first + "\nOrigin 2: " + second);
    }
}
