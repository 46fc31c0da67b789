package com.marrowfen.tool;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.channels.Channels;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.transform.OutputKeys;
import javax.xml.transform.Transformer;
import javax.xml.transform.TransformerException;
import javax.xml.transform.TransformerFactory;
import javax.xml.transform.dom.DOMSource;
import javax.xml.transform.stream.StreamResult;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;
import org.xml.sax.SAXException;

/**
 * Puts the user's app name into the template's string resource "app_name", which the manifest
 * uses as the launcher label. res/values/strings.xml always gets it; a translated values-xx
 * folder that already defines app_name gets it too, or the device language would bring the
 * template's own name back.
 */
final class AppLabel {
    private static final String RESOURCE = "app_name";
    private static final String XML_DECLARATION = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

    private AppLabel() {
    }

    static void apply(SafeDestination destination, String appName) throws UnpackFailure, IOException {
        Path res = destination.resolve("res");
        Path defaults = res.resolve("values").resolve("strings.xml");
        DocumentBuilder parser = SafeXml.newParser(false);
        Document document = Files.exists(defaults) ? parse(parser, defaults) : newResources(parser);
        setName(document, appName, true);
        write(destination, defaults, document);
        if (!Files.isDirectory(res)) {
            return;
        }
        try (DirectoryStream<Path> folders = Files.newDirectoryStream(res, "values-*")) {
            for (Path folder : folders) {
                Path strings = folder.resolve("strings.xml");
                if (Files.isRegularFile(strings)) {
                    Document translated = parse(parser, strings);
                    if (setName(translated, appName, false)) {
                        write(destination, strings, translated);
                    }
                }
            }
        }
    }

    /**
     * Android reads a string resource's text with its own escapes on top of XML's: a bare
     * apostrophe or quote breaks the resource compiler, and a leading "@" or "?" would turn the
     * name into a reference. A "%" is no escape there: the string is marked unformatted instead
     * (see setLabel). XML's own escaping is left to the serializer.
     */
    static String androidEscape(String text) {
        StringBuilder escaped = new StringBuilder();
        if (text.startsWith("@") || text.startsWith("?")) {
            escaped.append('\\');
        }
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            switch (c) {
                case '\\': escaped.append("\\\\"); break;
                case '\'': escaped.append("\\'"); break;
                case '"': escaped.append("\\\""); break;
                case '\n': escaped.append("\\n"); break;
                case '\t': escaped.append("\\t"); break;
                default: escaped.append(c);
            }
        }
        return escaped.toString();
    }

    /** Sets every app_name string of the document; adds one when there is none and add is true. */
    private static boolean setName(Document document, String appName, boolean add) {
        Element resources = document.getDocumentElement();
        NodeList strings = resources.getElementsByTagName("string");
        boolean found = false;
        for (int i = 0; i < strings.getLength(); i++) {
            Element string = (Element) strings.item(i);
            if (RESOURCE.equals(string.getAttribute("name"))) {
                setLabel(string, appName);
                found = true;
            }
        }
        if (!found && add) {
            Element string = document.createElement("string");
            string.setAttribute("name", RESOURCE);
            setLabel(string, appName);
            resources.appendChild(string);
            resources.appendChild(document.createTextNode("\n"));
        }
        return found || add;
    }

    /**
     * The resource compiler takes a string with "%" for a format string and refuses one such as
     * "%d%s"; the label is never formatted, so it says so.
     */
    private static void setLabel(Element string, String appName) {
        string.setTextContent(androidEscape(appName));
        string.setAttribute("formatted", "false");
    }

    private static Document parse(DocumentBuilder parser, Path file) throws UnpackFailure, IOException {
        try {
            return parser.parse(file.toFile());
        } catch (SAXException e) {
            throw new UnpackFailure(e, Message.BAD_RESOURCE_FILE, file, e.getMessage());
        }
    }

    private static Document newResources(DocumentBuilder parser) {
        Document document = parser.newDocument();
        Element resources = document.createElement("resources");
        resources.appendChild(document.createTextNode("\n"));
        document.appendChild(resources);
        return document;
    }

    private static void write(SafeDestination destination, Path file, Document document) throws UnpackFailure, IOException {
        try (FileChannel channel = destination.createFile(file); OutputStream out = Channels.newOutputStream(channel)) {
            // Java's serializer puts the root element on the declaration's line; write the declaration by hand.
            out.write(XML_DECLARATION.getBytes(StandardCharsets.US_ASCII));
            Transformer transformer = TransformerFactory.newInstance().newTransformer();
            transformer.setOutputProperty(OutputKeys.ENCODING, "UTF-8");
            transformer.setOutputProperty(OutputKeys.OMIT_XML_DECLARATION, "yes");
            transformer.transform(new DOMSource(document), new StreamResult(out));
        } catch (TransformerException e) {
            throw new UnpackFailure(e, Message.CANNOT_WRITE, file, e.getMessage());
        }
    }
}
