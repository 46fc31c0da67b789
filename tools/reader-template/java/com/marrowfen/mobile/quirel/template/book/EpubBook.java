package com.marrowfen.mobile.quirel.template.book;

import java.io.IOException;
import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.zip.ZipEntry;
import org.w3c.dom.Document;
import org.w3c.dom.Element;

/**
 * An EPUB book. Opening reads only the container, the package document and the navigation
 * document (nav, else NCX); chapters are converted when they are read, a few kept at a time, and
 * a big chapter is read in parts, each a section of its own. The page flow is the spine's linear
 * documents; non-linear ones are reached through links. Navigation that leads nowhere gives way
 * to the spine, titled by the chapters' own headings once the book is prepared.
 */
public final class EpubBook implements Book {
    /** The package, navigation and container documents are read up to this size. */
    public static final int PACKAGE_BYTES_LIMIT = 8 << 20;
    /** A stylesheet's rules past this size are not honoured: the book stays readable, only plainer. */
    public static final int STYLESHEET_BYTES_LIMIT = 512 << 10;
    public static final int RESOURCE_BYTES_LIMIT = 16 << 20;
    private static final int NOTE_CHARS_LIMIT = 4000;
    private static final int CACHED_CHAPTERS = 3;
    private static final String CONTAINER = "META-INF/container.xml";

    /** One section of the page flow: a spine document, or one part of a big one. */
    private static final class Section {
        final String path;
        final int part;
        final int parts;

        Section(String path, int part, int parts) {
            this.path = path;
            this.part = part;
            this.parts = parts;
        }
    }

    private final BookFolder folder;
    private final List<Section> sections;
    /** A document's first section. */
    private final Map<String, Integer> sectionIndex;
    private final List<String> documents;
    private final Map<String, Stylesheet> stylesheets;
    private final FontObfuscation fonts;
    /** The book whose contents this one gives: itself, or the book a search view was made of. */
    private final EpubBook owner;
    private volatile List<TocEntry> contents;
    private volatile boolean prepared;
    private volatile boolean closed;
    private final boolean vertical;
    private final Map<String, MarkupConverter.Chapter> chapters =
            new LinkedHashMap<String, MarkupConverter.Chapter>(8, 0.75f, true) {
                @Override
                protected boolean removeEldestEntry(Map.Entry<String, MarkupConverter.Chapter> eldest) {
                    return size() > CACHED_CHAPTERS;
                }
            };

    private EpubBook(BookFolder folder, List<String> flow, List<String> documents, String navPath, boolean navIsNcx,
            FontObfuscation fonts, boolean rightToLeft, String language) {
        this.folder = folder;
        this.fonts = fonts;
        this.documents = documents;
        this.sections = new ArrayList<Section>();
        this.sectionIndex = new HashMap<String, Integer>();
        this.stylesheets = Collections.synchronizedMap(new HashMap<String, Stylesheet>());
        this.owner = this;
        for (String path : flow) {
            ZipEntry entry = folder.entry(path);
            int parts = entry == null ? 1 : ChapterParts.count(entry.getSize());
            if (!sectionIndex.containsKey(path)) {
                sectionIndex.put(path, sections.size());
            }
            for (int part = 0; part < parts; part++) {
                sections.add(new Section(path, part, parts));
            }
        }
        this.vertical = !flow.isEmpty() && WritingMode.isVertical(startOf(flow.get(0)), flow.get(0),
                new MarkupConverter.StylesheetSource() {
                    @Override
                    public Stylesheet load(String sheetPath) {
                        return stylesheet(sheetPath);
                    }
                }, rightToLeft, language);
        List<TocEntry> navigation = readContents(navPath, navIsNcx);
        // A contents list of one entry for a book of many chapters is navigation gone wrong.
        if (navigation.size() >= 2 || sectionIndex.size() <= 1 && !navigation.isEmpty()) {
            contents = navigation;
            prepared = true;
        } else {
            contents = spineContents(false);
        }
    }

    /** A view sharing the book's structure but with caches of its own. */
    private EpubBook(EpubBook book) {
        this.folder = book.folder;
        this.fonts = book.fonts;
        this.vertical = book.vertical;
        this.documents = book.documents;
        this.sections = book.sections;
        this.sectionIndex = book.sectionIndex;
        this.stylesheets = book.stylesheets;
        this.owner = book;
        this.prepared = true;
    }

    /** Whether the book's files make an EPUB: a container or a package document. */
    public static boolean isEpub(List<String> paths) {
        return paths.contains(CONTAINER) || firstPackageDocument(paths) != null;
    }

    public static EpubBook open(BookFolder folder) throws IOException {
        String opfPath = packageDocument(folder);
        byte[] opfBytes = opfPath == null ? null : folder.read(opfPath, PACKAGE_BYTES_LIMIT);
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
        boolean rightToLeft = false;
        for (Element spine : XmlDocuments.elements(opf, "spine")) {
            rightToLeft = spine.getAttribute("page-progression-direction").trim().equalsIgnoreCase("rtl");
        }
        String language = "";
        for (Element element : XmlDocuments.elements(opf, "language")) {
            language = language.isEmpty() ? element.getTextContent() : language;
        }
        return new EpubBook(folder, flow, all, useNcx ? ncxPath : navPath, useNcx, FontObfuscation.of(folder, opf),
                rightToLeft, language);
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
        prepare();
        return contentsSoFar();
    }

    @Override
    public List<TocEntry> contentsSoFar() {
        return owner.contents;
    }

    @Override
    public LinkTarget follow(String reference) throws IOException {
        if (BookHref.isOutside(reference)) {
            return null;
        }
        String path = BookHref.pathOf(reference);
        Integer first = sectionIndex.get(path);
        if (first == null && !documents.contains(path) && !isMarkupFile(path)) {
            return null;
        }
        ZipEntry entry = folder.entry(path);
        int parts = first != null ? sections.get(first).parts : entry == null ? 1 : ChapterParts.count(entry.getSize());
        String fragment = BookHref.fragmentOf(reference);
        for (int part = 0; part < parts; part++) {
            MarkupConverter.Chapter chapter = chapter(new Section(path, part, parts));
            MarkupConverter.Anchor anchor = fragment.isEmpty() ? null : chapter.anchors.get(fragment);
            if (anchor != null || part + 1 == parts || fragment.isEmpty()) {
                Place place = first == null ? null : new Place(first + (anchor == null ? 0 : part), anchor == null ? 0 : anchor.start);
                StyledText note = anchor != null ? noteAt(chapter.text, anchor)
                        : first == null ? chapter(new Section(path, 0, parts)).text.slice(0, NOTE_CHARS_LIMIT) : null;
                return new LinkTarget(place, note);
            }
        }
        return null;
    }

    @Override
    public byte[] resource(String path) throws IOException {
        return fonts.reveal(path, folder.read(path, RESOURCE_BYTES_LIMIT));
    }

    /** Titles the spine's chapters when the navigation led nowhere. */
    @Override
    public void prepare() {
        if (!owner.prepared) {
            List<TocEntry> titled = owner.spineContents(true);
            if (!owner.closed) {
                owner.contents = titled;
                owner.prepared = true;
            }
        }
    }

    @Override
    public boolean isPrepared() {
        return owner.prepared;
    }

    @Override
    public boolean isVertical() {
        return vertical;
    }

    @Override
    public boolean isPlainText() {
        return false;
    }

    @Override
    public Book searchView() {
        return new EpubBook(this);
    }

    @Override
    public void close() {
        // The package's archive belongs to the shelf; only work still running is told to stop.
        closed = true;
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

    /** A section converted, or taken from the cache; converting takes no lock, so reads never queue behind it. */
    private MarkupConverter.Chapter chapter(Section section) throws IOException {
        String key = section.part + "/" + section.path;
        synchronized (chapters) {
            MarkupConverter.Chapter chapter = chapters.get(key);
            if (chapter != null) {
                return chapter;
            }
        }
        String document = ChapterParts.read(folder, section.path, section.part, section.parts);
        MarkupConverter.Chapter chapter = MarkupConverter.convert(document, section.path, new MarkupConverter.StylesheetSource() {
            @Override
            public Stylesheet load(String sheetPath) {
                return stylesheet(sheetPath);
            }
        });
        synchronized (chapters) {
            chapters.put(key, chapter);
        }
        return chapter;
    }

    private Stylesheet stylesheet(String path) {
        Stylesheet sheet = stylesheets.get(path);
        if (sheet == null) {
            try {
                byte[] css = folder.read(path, STYLESHEET_BYTES_LIMIT);
                sheet = css == null ? new Stylesheet() : Stylesheet.parse(new String(css, Charset.forName("UTF-8")), path);
            } catch (IOException unreadable) {
                sheet = new Stylesheet();
            }
            stylesheets.put(path, sheet);
        }
        return sheet;
    }

    /** One entry for each spine document: its file name, or with titled its own title. */
    private List<TocEntry> spineContents(boolean titled) {
        List<TocEntry> entries = new ArrayList<TocEntry>();
        for (int i = 0; i < sections.size() && !closed; i++) {
            Section section = sections.get(i);
            if (section.part == 0) {
                String title = titled ? ownTitle(section.path) : null;
                entries.add(new TocEntry(title != null ? title : BookHref.fileTitle(section.path), 0, new Place(i, 0), null));
            }
        }
        return entries;
    }

    private String ownTitle(String path) {
        return ChapterTitle.of(startOf(path));
    }

    /** The first ChapterTitle.REACH bytes of a chapter as text; empty when unreadable. */
    private String startOf(String path) {
        try {
            byte[] start = folder.read(path, ChapterTitle.REACH);
            return start == null ? "" : DocumentCharset.decode(start);
        } catch (IOException unreadable) {
            return "";
        }
    }

    private List<TocEntry> readContents(String navPath, boolean ncx) {
        List<TocEntry> entries = new ArrayList<TocEntry>();
        if (navPath != null) {
            try {
                byte[] nav = folder.read(navPath, PACKAGE_BYTES_LIMIT);
                List<NavDocument.Entry> found = nav == null ? Collections.<NavDocument.Entry>emptyList()
                        : ncx ? NavDocument.fromNcx(nav) : NavDocument.fromNav(DocumentCharset.decode(nav));
                for (NavDocument.Entry entry : found) {
                    addEntry(entries, entry, navPath);
                }
            } catch (IOException unreadable) {
                entries.clear();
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
        byte[] container = folder.read(CONTAINER, PACKAGE_BYTES_LIMIT);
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
