package com.marrowfen.apkbuilder;

import java.util.Arrays;
import java.util.HashSet;
import java.util.Locale;
import java.util.Set;

/**
 * Which files of a folder go into a package, as the Android SDK's APK builder has always decided:
 * no version-control or META-INF folders nor folders starting with "_", no hidden or backup files,
 * and no source, class or index files. The build relies on it to leave the template's classes out
 * (they go in as classes.dex). Also which entries are stored rather than deflated: the resource
 * table and data that is compressed already (pictures, sound, archives), which Android maps
 * straight from the package instead of inflating a copy.
 */
final class PackagingRules {
    private static final Set<String> SKIPPED_FOLDERS = new HashSet<String>(Arrays.asList("cvs", ".svn", "sccs", "meta-inf"));
    private static final Set<String> SKIPPED_EXTENSIONS = new HashSet<String>(
            Arrays.asList("aidl", "rs", "fs", "rsh", "d", "java", "scala", "class", "scc", "swp"));
    private static final Set<String> SKIPPED_FILES = new HashSet<String>(
            Arrays.asList("thumbs.db", "picasa.ini", "package.html", "overview.html"));

    private static final Set<String> STORED_EXTENSIONS = new HashSet<String>(
            Arrays.asList("jpg", "jpeg", "png", "gif", "webp", "mp3", "ogg", "zip", "m4a", "mp4", "aac"));

    private PackagingRules() {
    }

    static boolean takesFolder(String name) {
        return !SKIPPED_FOLDERS.contains(name.toLowerCase(Locale.ROOT)) && !name.startsWith("_");
    }

    static boolean takesFile(String name) {
        if (name.isEmpty() || name.charAt(0) == '.' || name.charAt(name.length() - 1) == '~') {
            return false;
        }
        String lower = name.toLowerCase(Locale.ROOT);
        String[] parts = lower.split("\\.");
        String extension = parts.length > 1 ? parts[parts.length - 1] : "";
        return !SKIPPED_EXTENSIONS.contains(extension) && !SKIPPED_FILES.contains(lower);
    }

    /** Whether the entry of this name (a path) is stored uncompressed. */
    static boolean isStored(String entryName) {
        String lower = entryName.toLowerCase(Locale.ROOT);
        int dot = lower.lastIndexOf('.');
        return lower.equals("resources.arsc") || (dot > lower.lastIndexOf('/') && STORED_EXTENSIONS.contains(lower.substring(dot + 1)));
    }
}
