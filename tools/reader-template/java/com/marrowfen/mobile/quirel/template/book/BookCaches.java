package com.marrowfen.mobile.quirel.template.book;

import java.io.File;

/**
 * The folder where books keep their indexes and decompressed copies: one for each build of the
 * app's package. An update that changes a book changes the package, so the copies kept for the
 * build before are removed rather than left to fill the phone.
 */
public final class BookCaches {
    private BookCaches() {
    }

    /** The current package's folder under root, made if need be; all else under root is removed. */
    public static File forPackage(File root, File packageFile) {
        String name = "p-" + Long.toHexString(packageFile.length()) + "-" + Long.toHexString(packageFile.lastModified());
        File current = new File(root, name);
        File[] kept = root.listFiles();
        if (kept != null) {
            for (File old : kept) {
                if (!old.getName().equals(name)) {
                    remove(old);
                }
            }
        }
        current.mkdirs();
        return current;
    }

    /** Removes a file, or a folder with the files in it (the cache holds no deeper folders). */
    private static void remove(File old) {
        File[] inside = old.listFiles();
        if (inside != null) {
            for (File file : inside) {
                file.delete();
            }
        }
        old.delete();
    }
}
