package com.marrowfen.mobile.quirel.template;

import java.io.IOException;
import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * A book that was a ZIP of text files: one chapter per file, in natural name order, decoded with
 * the book encoding that the desktop program chose. When the archive holds .txt files, only
 * those are chapters; otherwise every file is.
 */
final class TextBook implements Book {
    private final PackageFiles files;
    private final String folder;
    private final Charset charset;
    private final List<String> chapters = new ArrayList<String>();

    TextBook(PackageFiles files, String folder, List<String> names, Charset charset) {
        this.files = files;
        this.folder = folder;
        this.charset = charset;
        for (String name : names) {
            if (name.toLowerCase().endsWith(".txt")) {
                chapters.add(name);
            }
        }
        if (chapters.isEmpty()) {
            chapters.addAll(names);
        }
        Collections.sort(chapters, new NaturalOrder());
    }

    @Override
    public List<String> chapterTitles() {
        List<String> titles = new ArrayList<String>();
        for (String name : chapters) {
            String file = name.substring(name.lastIndexOf('/') + 1);
            int dot = file.lastIndexOf('.');
            titles.add(dot > 0 ? file.substring(0, dot) : file);
        }
        return titles;
    }

    @Override
    public String chapterText(int index) throws IOException {
        byte[] bytes = files.read(folder + "/" + chapters.get(index));
        String text = bytes == null ? "" : new String(bytes, charset);
        return text.startsWith("\uFEFF") ? text.substring(1) : text;
    }

    @Override
    public boolean isMarkup() {
        return false;
    }
}
