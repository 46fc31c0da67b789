package com.marrowfen.bookservice;

import org.objectweb.asm.commons.Remapper;

/**
 * Moves every class of one Java package into another: class names, and with them descriptors,
 * signatures, method handles and frames. javac also spells the package into the names of the
 * synthetic fields of an enum switch ($SwitchMap$com$example$Kind), so those follow it too.
 */
final class PackageRemapper extends Remapper {
    private final String fromPrefix;
    private final String toPrefix;
    private final String fromMangled;
    private final String toMangled;

    /** Packages in internal form, such as com/example/app. */
    PackageRemapper(String fromPackage, String toPackage) {
        fromPrefix = fromPackage + "/";
        toPrefix = toPackage + "/";
        fromMangled = "$" + fromPackage.replace('/', '$') + "$";
        toMangled = "$" + toPackage.replace('/', '$') + "$";
    }

    /** A class name, path or entry name below the old package, moved below the new one. */
    String mapPath(String path) {
        return path.startsWith(fromPrefix) ? toPrefix + path.substring(fromPrefix.length()) : path;
    }

    @Override
    public String map(String internalName) {
        return mapPath(internalName);
    }

    @Override
    public String mapFieldName(String owner, String name, String descriptor) {
        return name.replace(fromMangled, toMangled);
    }
}
