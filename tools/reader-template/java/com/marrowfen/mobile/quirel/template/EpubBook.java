package com.marrowfen.mobile.quirel.template;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.net.URLDecoder;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;
import org.xml.sax.SAXException;

/**
 * An EPUB book: its chapters are the documents of the package document's spine, in spine order.
 * The packager leaves META-INF folders out of the APK, so the package document is found as the
 * book's .opf file rather than through META-INF/container.xml.
 */
final class EpubBook implements Book {
    private static final Pattern HEADING = Pattern.compile("<h[1-3][^>]*>(.*?)</h[1-3]>", Pattern.CASE_INSENSITIVE | Pattern.DOTALL);
    private static final Pattern BODY = Pattern.compile("<body[^>]*>(.*)</body>", Pattern.CASE_INSENSITIVE | Pattern.DOTALL);
    private static final Pattern SCRIPT_OR_STYLE = Pattern.compile("<(script|style)[^>]*>.*?</\\1>", Pattern.CASE_INSENSITIVE | Pattern.DOTALL);
    private static final Pattern TAG = Pattern.compile("<[^>]*>");

    private final PackageFiles files;
    private final String folder;
    private final List<String> chapters;
    private final List<String> titles = new ArrayList<String>();

    private EpubBook(PackageFiles files, String folder, List<String> chapters) throws IOException {
        this.files = files;
        this.folder = folder;
        this.chapters = chapters;
        for (int i = 0; i < chapters.size(); i++) {
            String title = titleOf(chapterText(i));
            titles.add(title.isEmpty() ? String.valueOf(i + 1) : title);
        }
    }

    /** The book's package document among its files, or null when it has none. */
    static String findPackageDocument(List<String> names) {
        List<String> found = new ArrayList<String>();
        for (String name : names) {
            if (name.toLowerCase().endsWith(".opf")) {
                found.add(name);
            }
        }
        Collections.sort(found);
        return found.isEmpty() ? null : found.get(0);
    }

    static EpubBook open(PackageFiles files, String folder, String packageDocument) throws IOException {
        byte[] opf = files.read(folder + "/" + packageDocument);
        if (opf == null) {
            throw new IOException("no package document " + packageDocument);
        }
        String base = packageDocument.substring(0, packageDocument.lastIndexOf('/') + 1);
        return new EpubBook(files, folder, spine(parse(opf), base));
    }

    @Override
    public List<String> chapterTitles() {
        return titles;
    }

    @Override
    public String chapterText(int index) throws IOException {
        byte[] bytes = files.read(folder + "/" + chapters.get(index));
        if (bytes == null) {
            return "";
        }
        String document = SCRIPT_OR_STYLE.matcher(new String(bytes, "UTF-8")).replaceAll("");
        Matcher body = BODY.matcher(document);
        return body.find() ? body.group(1) : document;
    }

    @Override
    public boolean isMarkup() {
        return true;
    }

    private static String titleOf(String body) {
        Matcher heading = HEADING.matcher(body);
        return heading.find() ? TAG.matcher(heading.group(1)).replaceAll("").trim() : "";
    }

    private static Document parse(byte[] xml) throws IOException {
        try {
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            factory.setNamespaceAware(true);
            factory.setExpandEntityReferences(false);
            refuseExternalDtd(factory);
            DocumentBuilder builder = factory.newDocumentBuilder();
            return builder.parse(new ByteArrayInputStream(xml));
        } catch (ParserConfigurationException e) {
            throw new IOException(e.toString());
        } catch (SAXException e) {
            throw new IOException("bad package document: " + e.getMessage());
        }
    }

    /** A package document that names a DTD must not make the app fetch it. */
    private static void refuseExternalDtd(DocumentBuilderFactory factory) {
        try {
            factory.setFeature("http://apache.org/xml/features/nonvalidating/load-external-dtd", false);
        } catch (ParserConfigurationException unsupported) {
            // Android's parser knows no such feature and never loads external DTDs anyway.
        }
    }

    /** The spine's documents as paths relative to the book folder. */
    private static List<String> spine(Document opf, String base) throws IOException {
        Map<String, String> hrefs = new HashMap<String, String>();
        NodeList items = opf.getElementsByTagNameNS("*", "item");
        for (int i = 0; i < items.getLength(); i++) {
            Element item = (Element) items.item(i);
            hrefs.put(item.getAttribute("id"), item.getAttribute("href"));
        }
        List<String> chapters = new ArrayList<String>();
        NodeList refs = opf.getElementsByTagNameNS("*", "itemref");
        for (int i = 0; i < refs.getLength(); i++) {
            String href = hrefs.get(((Element) refs.item(i)).getAttribute("idref"));
            if (href != null && !href.isEmpty()) {
                chapters.add(resolve(base, URLDecoder.decode(href.replace("+", "%2B"), "UTF-8")));
            }
        }
        if (chapters.isEmpty()) {
            throw new IOException("the package document lists no chapters");
        }
        return chapters;
    }

    /** base + href with "." and ".." steps resolved; a fragment is dropped. */
    static String resolve(String base, String href) {
        int hash = href.indexOf('#');
        String path = base + (hash >= 0 ? href.substring(0, hash) : href);
        List<String> parts = new ArrayList<String>();
        for (String part : path.split("/")) {
            if (part.equals("..")) {
                if (!parts.isEmpty()) {
                    parts.remove(parts.size() - 1);
                }
            } else if (!part.isEmpty() && !part.equals(".")) {
                parts.add(part);
            }
        }
        StringBuilder joined = new StringBuilder();
        for (String part : parts) {
            joined.append(joined.length() == 0 ? "" : "/").append(part);
        }
        return joined.toString();
    }
}
