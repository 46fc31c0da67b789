package com.marrowfen.mobile.quirel.template;

import java.io.ByteArrayOutputStream;
import java.io.Closeable;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * The files of the app's Java package folder inside its own APK, where the build put the books,
 * the images and the package config as Java resources. Class-loader resources cannot be listed
 * on Android, so the package itself is opened as the ZIP archive it is.
 */
final class PackageFiles implements Closeable {
    private final ZipFile apk;
    private final String prefix;

    /** packageName is the app's Java package, such as com.marrowfen.mobile.quirel.demo. */
    PackageFiles(String apkPath, String packageName) throws IOException {
        apk = new ZipFile(apkPath);
        prefix = packageName.replace('.', '/') + "/";
    }

    /** The bytes of a file of the package folder, or null when there is no such file. */
    byte[] read(String name) throws IOException {
        ZipEntry entry = apk.getEntry(prefix + name);
        if (entry == null || entry.isDirectory()) {
            return null;
        }
        InputStream in = apk.getInputStream(entry);
        try {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream(Math.max(0, (int) entry.getSize()));
            byte[] buffer = new byte[16384];
            for (int count; (count = in.read(buffer)) > 0;) {
                bytes.write(buffer, 0, count);
            }
            return bytes.toByteArray();
        } finally {
            in.close();
        }
    }

    /** Paths, relative to the folder, of every file below a folder of the package folder. */
    List<String> list(String folder) {
        String start = prefix + folder + "/";
        List<String> names = new ArrayList<String>();
        for (Enumeration<? extends ZipEntry> entries = apk.entries(); entries.hasMoreElements();) {
            ZipEntry entry = entries.nextElement();
            if (!entry.isDirectory() && entry.getName().startsWith(start)) {
                names.add(entry.getName().substring(start.length()));
            }
        }
        return names;
    }

    @Override
    public void close() throws IOException {
        apk.close();
    }
}
