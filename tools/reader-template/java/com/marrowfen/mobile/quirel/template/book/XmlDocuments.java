package com.marrowfen.mobile.quirel.template.book;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;
import org.xml.sax.SAXException;
import org.xml.sax.helpers.DefaultHandler;

/** The XML files of an EPUB (container, package document, NCX), parsed without fetching anything. */
public final class XmlDocuments {
    private XmlDocuments() {
    }

    public static Document parse(byte[] xml) throws IOException {
        try {
            DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
            factory.setNamespaceAware(true);
            factory.setExpandEntityReferences(false);
            refuseExternalDtd(factory);
            DocumentBuilder builder = factory.newDocumentBuilder();
            builder.setErrorHandler(new DefaultHandler());
            return builder.parse(new ByteArrayInputStream(xml));
        } catch (ParserConfigurationException e) {
            throw new IOException(e.toString());
        } catch (SAXException e) {
            throw new IOException("bad XML: " + e.getMessage());
        }
    }

    /** A document that names a DTD or external entities must not make the app fetch or read them. */
    private static void refuseExternalDtd(DocumentBuilderFactory factory) {
        String[] features = {
            "http://apache.org/xml/features/nonvalidating/load-external-dtd",
            "http://xml.org/sax/features/external-general-entities",
            "http://xml.org/sax/features/external-parameter-entities"};
        for (String feature : features) {
            try {
                factory.setFeature(feature, false);
            } catch (ParserConfigurationException unsupported) {
                // Android's parser knows no such feature and never reads external entities anyway.
            }
        }
    }

    /** The elements of that local name, in any namespace, below node. */
    public static List<Element> elements(Node node, String localName) {
        NodeList found = node instanceof Document ? ((Document) node).getElementsByTagNameNS("*", localName)
                : ((Element) node).getElementsByTagNameNS("*", localName);
        List<Element> elements = new ArrayList<Element>(found.getLength());
        for (int i = 0; i < found.getLength(); i++) {
            elements.add((Element) found.item(i));
        }
        return elements;
    }

    /** The element children of that local name, in order. */
    public static List<Element> children(Element parent, String localName) {
        List<Element> children = new ArrayList<Element>();
        for (Node child = parent.getFirstChild(); child != null; child = child.getNextSibling()) {
            if (child instanceof Element && localName.equals(localNameOf(child))) {
                children.add((Element) child);
            }
        }
        return children;
    }

    private static String localNameOf(Node node) {
        return node.getLocalName() != null ? node.getLocalName() : node.getNodeName();
    }
}
