package com.marrowfen.mobile.quirel.template.book;

import java.io.File;
import java.io.IOException;
import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Locale;

/**
 * A book that was a ZIP of text files: one section per file, in natural name order, decoded with
 * the book encoding that the desktop program chose. When the archive holds .txt files, only
 * those are sections; otherwise every file is. The contents are the chapter headings found in
 * the text, and the file names of files that do not start with one.
 */
public final class TextBook implements Book {
    /** Text before a file's first heading longer than this is a preface of its own. */
    private static final int LEADING_BLANKS = 256;
    /** Decoded text kept for all the book's files together: a few pages around the place read. */
    private static final int CACHED_CHARS = 24 * TextFile.BLOCK_CHARS;

    private final List<String> names = new ArrayList<String>();
    private final List<TextFile> files = new ArrayList<TextFile>();
    private final BoundedCache<Long, String> blocks = new BoundedCache<Long, String>(CACHED_CHARS,
            new BoundedCache.Measure<String>() {
                @Override
                public long sizeOf(String block) {
                    return block.length();
                }
            });

    public TextBook(BookFolder folder, List<String> paths, Charset charset, File cacheFolder) throws IOException {
        for (String path : paths) {
            if (path.toLowerCase(Locale.ROOT).endsWith(".txt")) {
                names.add(path);
            }
        }
        if (names.isEmpty()) {
            names.addAll(paths);
        }
        Collections.sort(names, new NaturalOrder());
        for (String name : names) {
            files.add(new TextFile(folder, name, charset, cacheFolder, files.size(), blocks));
        }
    }

    @Override
    public int sectionCount() {
        return files.size();
    }

    @Override
    public StyledText slice(int section, long start, int maxChars) throws IOException {
        return ChapterHeadings.styled(withLineFeeds(files.get(section).read(start, maxChars)));
    }

    @Override
    public long sectionLength(int section) throws IOException {
        return files.get(section).length();
    }

    @Override
    public List<TocEntry> contents() throws IOException {
        prepare();
        return contentsSoFar();
    }

    @Override
    public List<TocEntry> contentsSoFar() throws IOException {
        List<TocEntry> entries = new ArrayList<TocEntry>();
        for (int section = 0; section < files.size(); section++) {
            List<TextIndex.Heading> headings = files.get(section).headingsSoFar();
            if (headings.isEmpty() || !startsWithHeading(files.get(section), headings.get(0))) {
                entries.add(new TocEntry(BookHref.fileTitle(names.get(section)), 0, new Place(section, 0), null));
            }
            for (TextIndex.Heading heading : headings) {
                entries.add(new TocEntry(heading.title, 0, new Place(section, heading.offset), null));
            }
        }
        return entries;
    }

    @Override
    public LinkTarget follow(String reference) {
        return null;
    }

    @Override
    public byte[] resource(String path) {
        return null;
    }

    @Override
    public void prepare() throws IOException {
        for (TextFile file : files) {
            file.scanAll();
        }
    }

    @Override
    public boolean isPrepared() {
        for (int i = files.size() - 1; i >= 0; i--) {
            if (!files.get(i).isIndexed()) {
                return false;
            }
        }
        return true;
    }

    @Override
    public boolean isVertical() {
        return false;
    }

    @Override
    public boolean isPlainText() {
        return true;
    }

    @Override
    public Book searchView() {
        return this;
    }

    /**
     * Windows and old Mac line ends made into the line feeds the platform's layout breaks at,
     * character for character so that offsets stay: a CR before an LF becomes a space.
     */
    private static String withLineFeeds(String text) {
        if (text.indexOf('\r') < 0) {
            return text;
        }
        char[] chars = text.toCharArray();
        for (int i = 0; i < chars.length; i++) {
            if (chars[i] == '\r') {
                chars[i] = i + 1 == chars.length || chars[i + 1] == '\n' ? ' ' : '\n';
            }
        }
        return new String(chars);
    }

    /** Whether only blank lines come before the file's first heading, so its name would add nothing. */
    private static boolean startsWithHeading(TextFile file, TextIndex.Heading first) throws IOException {
        return first.offset <= LEADING_BLANKS && file.read(0, (int) first.offset).trim().isEmpty();
    }

    @Override
    public void close() throws IOException {
        for (TextFile file : files) {
            file.close();
        }
    }
}
