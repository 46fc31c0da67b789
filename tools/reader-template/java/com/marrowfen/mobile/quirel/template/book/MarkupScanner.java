package com.marrowfen.mobile.quirel.template.book;

import java.util.ArrayList;
import java.util.List;
import java.util.Locale;

/**
 * Splits HTML or XHTML into text runs, start tags and end tags in one forward pass, so that any
 * document, however broken or hostile, costs time in proportion to its length. Comments,
 * declarations and processing instructions are passed over; CDATA sections are text.
 */
public final class MarkupScanner {
    public enum Token { TEXT, START, END, END_OF_DOCUMENT }

    private final String document;
    private int position;
    private String text;
    private boolean rawText;
    private String name;
    private boolean selfClosing;
    private final List<String> attributeNames = new ArrayList<String>();
    private final List<String> attributeValues = new ArrayList<String>();

    public MarkupScanner(String document) {
        this.document = document;
    }

    public Token next() {
        while (position < document.length()) {
            int lt = document.indexOf('<', position);
            if (lt != position) {
                int end = lt < 0 ? document.length() : lt;
                return text(document.substring(position, end), end, false);
            }
            Token token = markup();
            if (token != null) {
                return token;
            }
        }
        return Token.END_OF_DOCUMENT;
    }

    /** The text of a TEXT token, character references resolved. */
    public String text() {
        return rawText ? text : Entities.decode(text);
    }

    /** The lower-case name of a START or END token, namespace prefix dropped. */
    public String name() {
        return name;
    }

    public boolean isSelfClosing() {
        return selfClosing;
    }

    /** An attribute of the START token by its lower-case name (with prefix, as "epub:type"); null when absent. */
    public String attribute(String wanted) {
        for (int i = 0; i < attributeNames.size(); i++) {
            if (attributeNames.get(i).equals(wanted)) {
                return Entities.decode(attributeValues.get(i));
            }
        }
        return null;
    }

    /**
     * Everything up to the end tag of the element just started (script and style hold no
     * markup), which is then consumed as well.
     */
    public String rawTextOf(String element) {
        String close = "</" + element;
        int end = indexOfIgnoringCase(close, position);
        String raw = document.substring(position, end < 0 ? document.length() : end);
        position = end < 0 ? document.length() : skipPast('>', end);
        return raw;
    }

    private Token text(String run, int next, boolean raw) {
        text = run;
        rawText = raw;
        position = next;
        return Token.TEXT;
    }

    /** The markup at position; null when it was passed over. */
    private Token markup() {
        int at = position;
        if (document.startsWith("<!--", at)) {
            int end = document.indexOf("-->", at + 4);
            position = end < 0 ? document.length() : end + 3;
            return null;
        }
        if (document.startsWith("<![CDATA[", at)) {
            int end = document.indexOf("]]>", at + 9);
            int stop = end < 0 ? document.length() : end;
            return text(document.substring(at + 9, stop), end < 0 ? stop : end + 3, true);
        }
        char next = at + 1 < document.length() ? document.charAt(at + 1) : ' ';
        if (document.regionMatches(true, at, "<!DOCTYPE", 0, 9)) {
            position = doctypeEnd(at);
            return null;
        }
        if (next == '!' || next == '?') {
            position = skipPast('>', at);
            return null;
        }
        if (next == '/') {
            int nameEnd = nameEnd(at + 2);
            name = localName(document.substring(at + 2, nameEnd));
            position = skipPast('>', nameEnd);
            return Token.END;
        }
        if (!Character.isLetter(next)) {
            return text("<", at + 1, true);
        }
        int nameEnd = nameEnd(at + 1);
        name = localName(document.substring(at + 1, nameEnd));
        readAttributes(nameEnd);
        return Token.START;
    }

    private void readAttributes(int from) {
        attributeNames.clear();
        attributeValues.clear();
        selfClosing = false;
        int i = from;
        int length = document.length();
        while (i < length) {
            char c = document.charAt(i);
            if (c == '>') {
                position = i + 1;
                return;
            }
            if (c == '/' && i + 1 < length && document.charAt(i + 1) == '>') {
                selfClosing = true;
                position = i + 2;
                return;
            }
            if (Character.isWhitespace(c) || c == '/') {
                i++;
                continue;
            }
            int nameEnd = i;
            while (nameEnd < length && "=>/ \t\r\n".indexOf(document.charAt(nameEnd)) < 0) {
                nameEnd++;
            }
            String attributeName = document.substring(i, nameEnd).toLowerCase(Locale.ROOT);
            i = skipSpaces(nameEnd);
            String value = "";
            if (i < length && document.charAt(i) == '=') {
                i = skipSpaces(i + 1);
                if (i < length && (document.charAt(i) == '"' || document.charAt(i) == '\'')) {
                    int close = document.indexOf(document.charAt(i), i + 1);
                    int stop = close < 0 ? length : close;
                    value = document.substring(i + 1, stop);
                    i = close < 0 ? length : close + 1;
                } else {
                    int stop = i;
                    while (stop < length && document.charAt(stop) != '>' && !Character.isWhitespace(document.charAt(stop))) {
                        stop++;
                    }
                    value = document.substring(i, stop);
                    i = stop;
                }
            }
            attributeNames.add(attributeName);
            attributeValues.add(value);
        }
        position = length;
    }

    /** Past a document type declaration, its internal subset (declarations in [ ]) included. */
    private int doctypeEnd(int from) {
        int gt = document.indexOf('>', from);
        int bracket = document.indexOf('[', from);
        if (bracket < 0 || gt >= 0 && gt < bracket) {
            return gt < 0 ? document.length() : gt + 1;
        }
        for (int close = document.indexOf(']', bracket); close >= 0; close = document.indexOf(']', close + 1)) {
            int after = skipSpaces(close + 1);
            if (after < document.length() && document.charAt(after) == '>') {
                return after + 1;
            }
        }
        return document.length();
    }

    private int nameEnd(int from) {
        int i = from;
        while (i < document.length() && "> \t\r\n/".indexOf(document.charAt(i)) < 0) {
            i++;
        }
        return i;
    }

    private static String localName(String qualified) {
        return qualified.substring(qualified.indexOf(':') + 1).toLowerCase(Locale.ROOT);
    }

    private int skipSpaces(int from) {
        int i = from;
        while (i < document.length() && Character.isWhitespace(document.charAt(i))) {
            i++;
        }
        return i;
    }

    private int skipPast(char c, int from) {
        int found = document.indexOf(c, from);
        return found < 0 ? document.length() : found + 1;
    }

    private int indexOfIgnoringCase(String wanted, int from) {
        for (int i = document.indexOf('<', from); i >= 0; i = document.indexOf('<', i + 1)) {
            if (document.regionMatches(true, i, wanted, 0, wanted.length())) {
                return i;
            }
        }
        return -1;
    }
}
