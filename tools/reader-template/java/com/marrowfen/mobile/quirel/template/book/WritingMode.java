package com.marrowfen.mobile.quirel.template.book;

/**
 * Whether a book asks to be set in vertical writing: its first chapter's html or body element is
 * styled writing-mode: vertical-rl (also as -epub- or -webkit-writing-mode), or its spine turns
 * pages right to left (page-progression-direction rtl) in a Chinese or Japanese book.
 */
public final class WritingMode {
    private WritingMode() {
    }

    /**
     * chapterStart is the start of the first chapter's markup, at chapterPath; its linked
     * stylesheets come from sheets.
     */
    public static boolean isVertical(String chapterStart, String chapterPath, MarkupConverter.StylesheetSource sheets,
            boolean rightToLeft, String language) {
        String lang = language.trim().toLowerCase(java.util.Locale.ROOT);
        if (rightToLeft && (lang.startsWith("zh") || lang.startsWith("ja"))) {
            return true;
        }
        Stylesheet sheet = new Stylesheet();
        String htmlClass = null;
        String htmlStyle = null;
        MarkupScanner scanner = new MarkupScanner(chapterStart);
        for (MarkupScanner.Token token = scanner.next(); token != MarkupScanner.Token.END_OF_DOCUMENT; token = scanner.next()) {
            if (token != MarkupScanner.Token.START) {
                continue;
            }
            String name = scanner.name();
            String rel = scanner.attribute("rel");
            String href = scanner.attribute("href");
            if (name.equals("link") && rel != null && rel.toLowerCase(java.util.Locale.ROOT).contains("stylesheet") && href != null
                    && !BookHref.isOutside(href)) {
                Stylesheet linked = sheets.load(BookHref.pathOf(BookHref.resolve(chapterPath, href)));
                if (linked != null) {
                    sheet.addAll(linked);
                }
            } else if (name.equals("style")) {
                sheet.add(scanner.rawTextOf("style"), chapterPath);
            } else if (name.equals("html")) {
                // Its styles are known only once the head is read: it is judged with the body.
                htmlClass = scanner.attribute("class");
                htmlStyle = scanner.attribute("style");
            } else if (name.equals("body")) {
                return isVertical(sheet.styleOf("html", htmlClass, htmlStyle))
                        || isVertical(sheet.styleOf("body", scanner.attribute("class"), scanner.attribute("style")));
            }
        }
        return false;
    }

    private static boolean isVertical(Stylesheet.Style style) {
        return style.writingMode != null && style.writingMode.startsWith("vertical");
    }
}
