package com.marrowfen.mobile.quirel.template.book;

import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;

/**
 * One book's folder (book1 ... book10) of the package folder, addressed by the paths the book
 * itself uses: the packaged names are escaped (see {@link BookPaths}) and this turns them back.
 */
public final class BookFolder {
    private final PackageFiles files;
    private final String folder;

    public BookFolder(PackageFiles files, String folder) {
        this.files = files;
        this.folder = folder;
    }

    public String name() {
        return folder;
    }

    /** The book's own paths of all its files. */
    public List<String> paths() {
        List<String> paths = new ArrayList<String>();
        for (String packaged : files.list(folder)) {
            paths.add(BookPaths.unescape(packaged));
        }
        return paths;
    }

    public boolean isEmpty() {
        return files.list(folder).isEmpty();
    }

    /** The file's archive entry, or null when the book has no such file. */
    public ZipEntry entry(String path) {
        return files.entry(packaged(path));
    }

    public InputStream open(String path) throws IOException {
        return files.open(packaged(path));
    }

    /** The file's first limit bytes, or null when the book has no such file. */
    public byte[] read(String path, int limit) throws IOException {
        return files.read(packaged(path), limit);
    }

    private String packaged(String path) {
        return folder + "/" + BookPaths.escape(path);
    }
}
