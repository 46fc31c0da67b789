package com.marrowfen.mobile.quirel.template;

import java.io.IOException;
import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import org.w3c.dom.Document;
import org.w3c.dom.Element;

/**
 * An EPUB book. Opening reads only the container, the package document and the navigation
 * document (nav, else NCX); chapters are converted when they are read, a few kept at a time.
 * The page flow is the spine's linear documents; non-linear ones are reached through links.
 */
final class EpubBook implements Book {
    /** A chapter is cut here: a bigger one would cost the reader its memory. */
    static final int CHAPTER_BYTES_LIMIT = 8 << 20;
    static final int RESOURCE_BYTES_LIMIT = 16 << 20;
    private static final int NOTE_CHARS_LIMIT = 4000;
    private static final int CACHED_CHAPTERS = 3;
    private static final String CONTAINER = "META-INF/container.xml";

    private final BookFolder folder;
    private final List<String> sections;
    private final Map<String, Integer> sectionIndex = new HashMap<String, Integer>();
    private final List<String> documents;
    private final List<TocEntry> contents;
    private final Map<String, Stylesheet> stylesheets = new HashMap<String, Stylesheet>();
    private final Map<String, MarkupConverter.Chapter> chapters =
            new LinkedHashMap<String, MarkupConverter.Chapter>(8, 0.75f, true) {
                @Override
                protected boolean removeEldestEntry(Map.Entry<String, MarkupConverter.Chapter> eldest) {
                    return size() > CACHED_CHAPTERS;
                }
            };

    private EpubBook(BookFolder folder, List<String> sections, List<String> documents, String navPath,
            boolean navIsNcx) throws IOException {
        this.folder = folder;
        this.sections = sections;
        this.documents = documents;
        for (int i = 0; i < sections.size(); i++) {
            sectionIndex.put(sections.get(i), i);
        }
        this.contents = readContents(navPath, navIsNcx);
    }

    /** Whether the book's files make an EPUB: a container or a package document. */
    static boolean isEpub(List<String> paths) {
        return paths.contains(CONTAINER) || firstPackageDocument(paths) != null;
    }

    static EpubBook open(BookFolder folder) throws IOException {
        String opfPath = packageDocument(folder);
        byte[] opfBytes = opfPath == null ? null : folder.read(opfPath, CHAPTER_BYTES_LIMIT);
        if (opfBytes == null) {
            throw new IOException("the book has no package document");
        }
        Document opf = XmlDocuments.parse(opfBytes);
        Map<String, Element> items = new HashMap<String, Element>();
        String navPath = null;
        for (Element item : XmlDocuments.elements(opf, "item")) {
            items.put(item.getAttribute("id"), item);
            if ((" " + item.getAttribute("properties") + " ").contains(" nav ")) {
                navPath = BookHref.pathOf(BookHref.resolve(opfPath, item.getAttribute("href")));
            }
        }
        List<String> linear = new ArrayList<String>();
        List<String> all = new ArrayList<String>();
        String ncxPath = null;
        for (Element spine : XmlDocuments.elements(opf, "spine")) {
            Element ncx = items.get(spine.getAttribute("toc"));
            if (ncx != null) {
                ncxPath = BookHref.pathOf(BookHref.resolve(opfPath, ncx.getAttribute("href")));
            }
        }
        for (Element ref : XmlDocuments.elements(opf, "itemref")) {
            Element item = items.get(ref.getAttribute("idref"));
            if (item == null || item.getAttribute("href").isEmpty()) {
                continue;
            }
            String path = BookHref.pathOf(BookHref.resolve(opfPath, item.getAttribute("href")));
            all.add(path);
            if (!ref.getAttribute("linear").trim().equalsIgnoreCase("no")) {
                linear.add(path);
            }
        }
        if (all.isEmpty()) {
            throw new IOException("the package document lists no chapters");
        }
        List<String> flow = linear.isEmpty() ? all : linear;
        boolean useNcx = navPath == null;
        return new EpubBook(folder, flow, all, useNcx ? ncxPath : navPath, useNcx);
    }

    @Override
    public int sectionCount() {
        return sections.size();
    }

    @Override
    public StyledText slice(int section, long start, int maxChars) throws IOException {
        StyledText text = chapter(sections.get(section)).text;
        int from = (int) Math.min(start, text.length());
        return text.slice(from, (int) Math.min((long) from + maxChars, text.length()));
    }

    @Override
    public long sectionLength(int section) throws IOException {
        return chapter(sections.get(section)).text.length();
    }

    @Override
    public List<TocEntry> contents() {
        return contents;
    }

    @Override
    public LinkTarget follow(String reference) throws IOException {
        if (BookHref.isOutside(reference)) {
            return null;
        }
        String path = BookHref.pathOf(reference);
        Integer section = sectionIndex.get(path);
        if (section == null && !documents.contains(path) && !isMarkupFile(path)) {
            return null;
        }
        MarkupConverter.Chapter chapter = chapter(path);
        MarkupConverter.Anchor anchor = chapter.anchors.get(BookHref.fragmentOf(reference));
        Place place = section == null ? null : new Place(section, anchor == null ? 0 : anchor.start);
        StyledText note = anchor != null ? noteAt(chapter.text, anchor)
                : section == null ? chapter.text.slice(0, NOTE_CHARS_LIMIT) : null;
        return new LinkTarget(place, note);
    }

    @Override
    public byte[] resource(String path) throws IOException {
        return folder.read(path, RESOURCE_BYTES_LIMIT);
    }

    @Override
    public void prepare() {
        // Opening has read all that the book needs ahead; chapters are converted as they are read.
    }

    @Override
    public void close() {
        // The package's archive belongs to the shelf; nothing of the book's own stays open.
    }

    /** The note an anchor names: its block, or for an inline anchor the paragraph holding it. */
    private static StyledText noteAt(StyledText text, MarkupConverter.Anchor anchor) {
        String plain = text.text();
        int start = anchor.start;
        int end = anchor.end;
        if (!anchor.block || end <= start) {
            start = plain.lastIndexOf('\n', Math.max(0, start - 1)) + 1;
            if (anchor.start == 0 || plain.charAt(anchor.start - 1) == '\n') {
                start = anchor.start;
            }
            int lineEnd = plain.indexOf('\n', Math.max(anchor.start, end));
            end = lineEnd < 0 ? plain.length() : lineEnd;
        }
        return text.slice(start, Math.min(end, start + NOTE_CHARS_LIMIT));
    }

    private synchronized MarkupConverter.Chapter chapter(String path) throws IOException {
        MarkupConverter.Chapter chapter = chapters.get(path);
        if (chapter == null) {
            byte[] bytes = folder.read(path, CHAPTER_BYTES_LIMIT);
            String document = bytes == null ? "" : DocumentCharset.decode(bytes);
            chapter = MarkupConverter.convert(document, path, new MarkupConverter.StylesheetSource() {
                @Override
                public Stylesheet load(String sheetPath) {
                    return stylesheet(sheetPath);
                }
            });
            chapters.put(path, chapter);
        }
        return chapter;
    }

    private Stylesheet stylesheet(String path) {
        Stylesheet sheet = stylesheets.get(path);
        if (sheet == null) {
            try {
                byte[] css = folder.read(path, CHAPTER_BYTES_LIMIT);
                sheet = css == null ? new Stylesheet() : Stylesheet.parse(new String(css, Charset.forName("UTF-8")));
            } catch (IOException unreadable) {
                sheet = new Stylesheet();
            }
            stylesheets.put(path, sheet);
        }
        return sheet;
    }

    private List<TocEntry> readContents(String navPath, boolean ncx) {
        List<TocEntry> entries = new ArrayList<TocEntry>();
        if (navPath != null) {
            try {
                byte[] nav = folder.read(navPath, CHAPTER_BYTES_LIMIT);
                List<NavDocument.Entry> found = nav == null ? Collections.<NavDocument.Entry>emptyList()
                        : ncx ? NavDocument.fromNcx(nav) : NavDocument.fromNav(DocumentCharset.decode(nav));
                for (NavDocument.Entry entry : found) {
                    addEntry(entries, entry, navPath);
                }
            } catch (IOException unreadable) {
                entries.clear();
            }
        }
        if (entries.isEmpty()) {
            for (int i = 0; i < sections.size(); i++) {
                entries.add(new TocEntry(BookHref.fileTitle(sections.get(i)), 0, new Place(i, 0), null));
            }
        }
        return entries;
    }

    private void addEntry(List<TocEntry> entries, NavDocument.Entry entry, String navPath) {
        String reference = BookHref.resolve(navPath, entry.href);
        Integer section = sectionIndex.get(BookHref.pathOf(reference));
        if (section != null && !entry.title.isEmpty()) {
            boolean exact = BookHref.fragmentOf(reference).isEmpty();
            entries.add(new TocEntry(entry.title, entry.depth, new Place(section, 0), exact ? null : reference));
        }
    }

    /** The package document: as the container names it, else the first .opf file of the book. */
    private static String packageDocument(BookFolder folder) throws IOException {
        byte[] container = folder.read(CONTAINER, CHAPTER_BYTES_LIMIT);
        if (container != null) {
            try {
                for (Element rootfile : XmlDocuments.elements(XmlDocuments.parse(container), "rootfile")) {
                    String path = BookHref.pathOf(BookHref.resolve("", rootfile.getAttribute("full-path")));
                    if (folder.entry(path) != null) {
                        return path;
                    }
                }
            } catch (IOException badContainer) {
                // A broken container still leaves the package document to be found by its name.
            }
        }
        return firstPackageDocument(folder.paths());
    }

    private static String firstPackageDocument(List<String> paths) {
        List<String> found = new ArrayList<String>();
        for (String path : paths) {
            if (path.toLowerCase(Locale.ROOT).endsWith(".opf")) {
                found.add(path);
            }
        }
        Collections.sort(found);
        return found.isEmpty() ? null : found.get(0);
    }

    private static boolean isMarkupFile(String path) {
        String lower = path.toLowerCase(Locale.ROOT);
        return lower.endsWith(".xhtml") || lower.endsWith(".html") || lower.endsWith(".htm") || lower.endsWith(".xml");
    }
}
