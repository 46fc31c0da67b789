package com.marrowfen.tool;

import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.xml.sax.helpers.DefaultHandler;

/** XML parsers for files that come with templates and books: nothing outside the file is ever fetched. */
final class SafeXml {
    private static final String LOAD_EXTERNAL_DTD = "http://apache.org/xml/features/nonvalidating/load-external-dtd";

    private SafeXml() {
    }

    static DocumentBuilder newParser(boolean namespaceAware) throws UnpackFailure {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setNamespaceAware(namespaceAware);
        factory.setAttribute(XMLConstants.ACCESS_EXTERNAL_DTD, "");
        factory.setAttribute(XMLConstants.ACCESS_EXTERNAL_SCHEMA, "");
        factory.setExpandEntityReferences(false);
        try {
            factory.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
            // A DOCTYPE naming an external DTD is skipped rather than failing the parse.
            factory.setFeature(LOAD_EXTERNAL_DTD, false);
            DocumentBuilder parser = factory.newDocumentBuilder();
            // Fatal errors still throw; without a handler the parser would also print them to stderr.
            parser.setErrorHandler(new DefaultHandler());
            return parser;
        } catch (ParserConfigurationException e) {
            throw new UnpackFailure(e, Message.NO_XML_PARSER, e.getMessage());
        }
    }
}
