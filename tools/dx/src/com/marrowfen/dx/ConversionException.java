package com.marrowfen.dx;

/** A class or member that cannot become Dalvik code; the message names where and why. */
final class ConversionException extends Exception {
    private static final long serialVersionUID = 1L;

    ConversionException(String message) {
        super(message);
    }

    static ConversionException inClass(String internalName, String reason) {
        return new ConversionException("class " + internalName.replace('/', '.') + ": " + reason);
    }

    static ConversionException inMethod(String owner, String name, String descriptor, String reason) {
        return new ConversionException("class " + owner.replace('/', '.') + ", method " + name + descriptor
                + ": " + reason);
    }

    static ConversionException inField(String owner, String name, String reason) {
        return new ConversionException("class " + owner.replace('/', '.') + ", field " + name + ": " + reason);
    }
}
