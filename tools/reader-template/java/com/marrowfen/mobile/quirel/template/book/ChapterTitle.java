package com.marrowfen.mobile.quirel.template.book;

/**
 * A chapter's own title, from the start of its markup: its first heading, else its title
 * element. Many books repeat the book's name in every title element, so a heading comes first.
 */
public final class ChapterTitle {
    /** The start of a chapter that is read for its title. */
    public static final int REACH = 16 << 10;
    private static final int MAX_LENGTH = 80;

    private ChapterTitle() {
    }

    /** The title; null when the markup has neither heading nor title. */
    public static String of(String markup) {
        MarkupScanner scanner = new MarkupScanner(markup);
        String title = null;
        StringBuilder text = null;
        String inside = null;
        for (MarkupScanner.Token token = scanner.next(); token != MarkupScanner.Token.END_OF_DOCUMENT; token = scanner.next()) {
            if (token == MarkupScanner.Token.START && inside == null && (isHeading(scanner.name())
                    || scanner.name().equals("title") && title == null) && !scanner.isSelfClosing()) {
                inside = scanner.name();
                text = new StringBuilder();
            } else if (token == MarkupScanner.Token.TEXT && inside != null) {
                text.append(scanner.text());
            } else if (token == MarkupScanner.Token.END && scanner.name().equals(inside)) {
                String found = clean(text);
                if (isHeading(inside) && !found.isEmpty()) {
                    return found;
                }
                title = found.isEmpty() ? title : found;
                inside = null;
            } else if (token == MarkupScanner.Token.START && scanner.name().equals("script")) {
                scanner.rawTextOf("script");
            } else if (token == MarkupScanner.Token.START && scanner.name().equals("style")) {
                scanner.rawTextOf("style");
            }
        }
        return title;
    }

    private static boolean isHeading(String name) {
        return name.length() == 2 && name.charAt(0) == 'h' && name.charAt(1) >= '1' && name.charAt(1) <= '6';
    }

    private static String clean(StringBuilder text) {
        String found = text.toString().replaceAll("[\\s\u3000]+", " ").trim();
        return found.length() > MAX_LENGTH ? found.substring(0, MAX_LENGTH) + "\u2026" : found;
    }
}
