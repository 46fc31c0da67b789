package com.marrowfen.tool;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.URI;
import java.net.URISyntaxException;
import java.util.ArrayDeque;
import java.util.Deque;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import javax.xml.parsers.DocumentBuilder;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;
import org.xml.sax.SAXException;

/**
 * Refuses an EPUB that the reader could not open at any page: its container must name a package
 * document that the book holds, and the package's reading order (spine) must name at least one
 * content document that the book holds.
 */
final class EpubContent {
    private static final String CONTAINER = "META-INF/container.xml";
    /** Package files are small; a larger one is not read into memory. */
    private static final int MAX_XML_BYTES = 16 << 20;

    private EpubContent() {
    }

    static void check(ZipArchive archive, List<ArchiveEntry> bookEntries) throws UnpackFailure {
        Map<String, ArchiveEntry> files = new HashMap<String, ArchiveEntry>();
        for (ArchiveEntry entry : bookEntries) {
            String name = normalise("", entry.name());
            if (!entry.isFolder() && name != null) {
                files.put(name, entry);
            }
        }
        DocumentBuilder parser = SafeXml.newParser(true);
        Document container = parse(archive, parser, files.get(CONTAINER));
        if (container == null) {
            throw new UnpackFailure(Message.EPUB_NO_CONTAINER);
        }
        Element rootfile = (Element) container.getElementsByTagNameNS("*", "rootfile").item(0);
        String packagePath = rootfile == null ? null : normalise("", rootfile.getAttribute("full-path"));
        Document packageDocument = packagePath == null ? null : parse(archive, parser, files.get(packagePath));
        if (packageDocument == null) {
            throw new UnpackFailure(Message.EPUB_NO_PACKAGE);
        }
        if (!readingOrderNamesFile(packageDocument, packagePath.substring(0, packagePath.lastIndexOf('/') + 1), files)) {
            throw new UnpackFailure(Message.EPUB_NO_CONTENT);
        }
    }

    /** Whether some spine item names, through the manifest, a file that the book holds. */
    private static boolean readingOrderNamesFile(Document packageDocument, String packageFolder, Map<String, ArchiveEntry> files) {
        Map<String, String> hrefs = new HashMap<String, String>();
        NodeList items = packageDocument.getElementsByTagNameNS("*", "item");
        for (int i = 0; i < items.getLength(); i++) {
            Element item = (Element) items.item(i);
            hrefs.put(item.getAttribute("id"), item.getAttribute("href"));
        }
        NodeList itemrefs = packageDocument.getElementsByTagNameNS("*", "itemref");
        for (int i = 0; i < itemrefs.getLength(); i++) {
            String href = hrefs.get(((Element) itemrefs.item(i)).getAttribute("idref"));
            String bookPath = href == null ? null : decodeHref(href);
            String path = bookPath == null ? null : normalise(packageFolder, bookPath);
            if (path != null && files.containsKey(path)) {
                return true;
            }
        }
        return false;
    }

    /** A path without empty, "." and ".." segments, or null when it leaves the book. */
    private static String normalise(String folder, String path) {
        Deque<String> segments = new ArrayDeque<String>();
        for (String segment : (path.startsWith("/") ? path : folder + path).split("/")) {
            if (segment.equals("..")) {
                if (segments.pollLast() == null) {
                    return null;
                }
            } else if (!segment.isEmpty() && !segment.equals(".")) {
                segments.addLast(segment);
            }
        }
        return segments.isEmpty() ? null : String.join("/", segments);
    }

    /**
     * The book path an href names: percent escapes are undone and a fragment dropped; a malformed
     * href is taken as written. Null for an absolute URL, which names nothing in the book.
     */
    private static String decodeHref(String href) {
        try {
            URI uri = new URI(href);
            return uri.isAbsolute() ? null : uri.getPath();
        } catch (URISyntaxException e) {
            int fragment = href.indexOf('#');
            return fragment < 0 ? href : href.substring(0, fragment);
        }
    }

    /** The parsed file, or null when it is missing, too large, damaged or not XML. */
    private static Document parse(ZipArchive archive, DocumentBuilder parser, ArchiveEntry entry) {
        if (entry == null || entry.size() > MAX_XML_BYTES) {
            return null;
        }
        try (InputStream in = archive.read(entry, null)) {
            byte[] bytes = in.readNBytes(MAX_XML_BYTES + 1);
            return bytes.length > MAX_XML_BYTES ? null : parser.parse(new ByteArrayInputStream(bytes));
        } catch (IOException | SAXException e) {
            return null;
        }
    }
}
