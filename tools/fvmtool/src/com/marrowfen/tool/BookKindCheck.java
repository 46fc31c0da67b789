package com.marrowfen.tool;

import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Set;

/**
 * What a book's entries must be before anything is unpacked: no name twice (only one of the two
 * could reach the package, silently), no Android package or Java program passed off as a book,
 * and no picture larger than the reader app shows (it would reach the reader cut short).
 */
final class BookKindCheck {
    /** The reader app reads no picture beyond this many bytes. */
    static final long MOST_PICTURE_BYTES = 16L << 20;
    private static final String[] PICTURE_ENDINGS = {".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp", ".svg"};

    private BookKindCheck() {
    }

    static void check(List<ArchiveEntry> entries) throws UnpackFailure {
        Set<String> names = new HashSet<String>();
        boolean manifest = false;
        boolean dex = false;
        boolean jarManifest = false;
        boolean classes = false;
        for (ArchiveEntry entry : entries) {
            String name = entry.name();
            if (!names.add(name)) {
                throw new UnpackFailure(Message.DUPLICATE_ENTRY, name);
            }
            manifest |= name.equals("AndroidManifest.xml");
            dex |= name.equals("classes.dex");
            jarManifest |= name.equals("META-INF/MANIFEST.MF");
            classes |= name.endsWith(".class");
            if (isPicture(name) && entry.size() > MOST_PICTURE_BYTES) {
                throw new UnpackFailure(Message.PICTURE_TOO_LARGE, name, entry.size() >> 20, MOST_PICTURE_BYTES >> 20);
            }
        }
        if (manifest && dex) {
            throw new UnpackFailure(Message.ANDROID_PACKAGE);
        }
        if (jarManifest && classes) {
            throw new UnpackFailure(Message.JAVA_PROGRAM);
        }
    }

    private static boolean isPicture(String name) {
        String lower = name.toLowerCase(Locale.ROOT);
        for (String ending : PICTURE_ENDINGS) {
            if (lower.endsWith(ending)) {
                return true;
            }
        }
        return false;
    }
}
