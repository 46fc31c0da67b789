package com.marrowfen.dx;

/** A class or method that cannot become Dalvik code; the message names where and why. */
final class ConversionException extends Exception {
    private static final long serialVersionUID = 1L;

    ConversionException(String message) {
        super(message);
    }
}
