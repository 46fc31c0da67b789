package com.marrowfen.mobile.quirel.template.book;

import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import org.w3c.dom.Element;

/**
 * The table of contents of an EPUB: the "toc" nav of an EPUB 3 navigation document, or the nav
 * map of an EPUB 2 NCX. Hrefs are given as written, relative to the navigation document.
 */
public final class NavDocument {
    public static final class Entry {
        public final String title;
        public final String href;
        public final int depth;

        public Entry(String title, String href, int depth) {
            this.title = title;
            this.href = href;
            this.depth = depth;
        }
    }

    /** Deeper nav points are left out rather than risk the stack on a hostile file. */
    private static final int MAX_DEPTH = 32;

    private NavDocument() {
    }

    /**
     * The links of the nav marked as the table of contents (else of the first nav), with the
     * depth of their list nesting. Read with the forgiving markup scanner: navigation documents
     * of real books are not always well-formed XML.
     */
    public static List<Entry> fromNav(String document) {
        List<Entry> first = null;
        List<Entry> current = null;
        boolean currentIsToc = false;
        int navDepth = 0;
        int listDepth = 0;
        String href = null;
        StringBuilder title = new StringBuilder();
        MarkupScanner scanner = new MarkupScanner(document);
        for (MarkupScanner.Token token = scanner.next(); token != MarkupScanner.Token.END_OF_DOCUMENT; token = scanner.next()) {
            String name = token == MarkupScanner.Token.TEXT ? "" : scanner.name();
            if (token == MarkupScanner.Token.START && name.equals("nav") && !scanner.isSelfClosing()) {
                if (navDepth++ == 0) {
                    String type = scanner.attribute("epub:type");
                    currentIsToc = type != null && (" " + type + " ").contains(" toc ");
                    current = new ArrayList<Entry>();
                    listDepth = 0;
                }
            } else if (token == MarkupScanner.Token.END && name.equals("nav") && navDepth > 0) {
                if (--navDepth == 0) {
                    if (currentIsToc) {
                        return current;
                    }
                    first = first == null ? current : first;
                    current = null;
                }
            } else if (current == null) {
                continue;
            } else if (name.equals("ol") || name.equals("ul")) {
                listDepth += token == MarkupScanner.Token.START ? 1 : token == MarkupScanner.Token.END ? -1 : 0;
            } else if (token == MarkupScanner.Token.START && name.equals("a")) {
                href = scanner.attribute("href");
                title.setLength(0);
            } else if (token == MarkupScanner.Token.END && name.equals("a") && href != null) {
                current.add(new Entry(title.toString().replaceAll("\\s+", " ").trim(), href, Math.max(0, listDepth - 1)));
                href = null;
            } else if (token == MarkupScanner.Token.TEXT && href != null) {
                title.append(scanner.text());
            }
        }
        List<Entry> found = first != null ? first : current;
        return found != null ? found : new ArrayList<Entry>();
    }

    public static List<Entry> fromNcx(byte[] ncx) throws IOException {
        List<Entry> entries = new ArrayList<Entry>();
        for (Element map : XmlDocuments.elements(XmlDocuments.parse(ncx), "navMap")) {
            addPoints(entries, map, 0);
        }
        return entries;
    }

    private static void addPoints(List<Entry> entries, Element parent, int depth) {
        for (Element point : XmlDocuments.children(parent, "navPoint")) {
            String title = "";
            for (Element label : XmlDocuments.children(point, "navLabel")) {
                title = label.getTextContent().replaceAll("\\s+", " ").trim();
            }
            for (Element content : XmlDocuments.children(point, "content")) {
                entries.add(new Entry(title, content.getAttribute("src"), depth));
            }
            if (depth < MAX_DEPTH) {
                addPoints(entries, point, depth + 1);
            }
        }
    }
}
