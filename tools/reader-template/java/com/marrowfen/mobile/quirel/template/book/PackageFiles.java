package com.marrowfen.mobile.quirel.template.book;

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
public final class PackageFiles implements Closeable {
    private final ZipFile apk;
    private final String prefix;

    /** packageName is the app's Java package, such as com.marrowfen.mobile.quirel.demo. */
    public PackageFiles(String apkPath, String packageName) throws IOException {
        apk = new ZipFile(apkPath);
        prefix = packageName.replace('.', '/') + "/";
    }

    /** The archive entry of a file of the package folder, or null when there is no such file. */
    public ZipEntry entry(String name) {
        ZipEntry entry = apk.getEntry(prefix + name);
        return entry == null || entry.isDirectory() ? null : entry;
    }

    /** A stream of a file of the package folder, or null when there is no such file. */
    public InputStream open(String name) throws IOException {
        ZipEntry entry = entry(name);
        return entry == null ? null : apk.getInputStream(entry);
    }

    /**
     * The bytes of a file of the package folder, at most limit of them; null when there is no
     * such file.
     */
    public byte[] read(String name, int limit) throws IOException {
        ZipEntry entry = entry(name);
        if (entry == null) {
            return null;
        }
        InputStream in = apk.getInputStream(entry);
        try {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream((int) Math.max(0, Math.min(limit, entry.getSize())));
            byte[] buffer = new byte[16384];
            int left = limit;
            for (int count; left > 0 && (count = in.read(buffer, 0, Math.min(buffer.length, left))) > 0; left -= count) {
                bytes.write(buffer, 0, count);
            }
            return bytes.toByteArray();
        } finally {
            in.close();
        }
    }

    public byte[] read(String name) throws IOException {
        return read(name, Integer.MAX_VALUE);
    }

    /** Paths, relative to the folder, of every file below a folder of the package folder. */
    public List<String> list(String folder) {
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
