package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.BookPaths;

/**
 * A generated EPUB 3 book: chapters with a heading, a styled lead paragraph with a note
 * reference into a non-linear notes document, a section anchor, a link on to the next
 * chapter's section and, every tenth chapter, an image; a nav document whose toc nav (after a
 * landmarks nav) lists each chapter and its section; and the same contents as an NCX.
 */
final class EpubFixture {
    static final byte[] PICTURE = {(byte) 0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0};

    private EpubFixture() {
    }

    /** Puts the book's files, their names escaped as the unpack tool writes them, into a folder. */
    static BookFixtures addTo(BookFixtures apk, String folder, int chapters) {
        put(apk, folder, "mimetype", "application/epub+zip");
        put(apk, folder, "META-INF/container.xml", "<?xml version=\"1.0\"?>\n"
                + "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
                + "<rootfiles><rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
                + "</rootfiles></container>");
        StringBuilder manifest = new StringBuilder();
        StringBuilder spine = new StringBuilder();
        StringBuilder nav = new StringBuilder();
        StringBuilder ncx = new StringBuilder();
        for (int n = 1; n <= chapters; n++) {
            manifest.append("<item id=\"c").append(n).append("\" href=\"text/ch").append(n)
                    .append(".xhtml\" media-type=\"application/xhtml+xml\"/>\n");
            spine.append("<itemref idref=\"c").append(n).append("\"/>\n");
            nav.append("<li><a href=\"text/ch").append(n).append(".xhtml\">Chapter ").append(n)
                    .append("</a><ol><li><a href=\"text/ch").append(n).append(".xhtml#s").append(n)
                    .append("\">Section ").append(n).append(".1</a></li></ol></li>\n");
            ncx.append("<navPoint id=\"p").append(n).append("\"><navLabel><text>Chapter ").append(n)
                    .append("</text></navLabel><content src=\"text/ch").append(n).append(".xhtml\"/></navPoint>\n");
            put(apk, folder, "OEBPS/text/ch" + n + ".xhtml", chapter(n, chapters));
            if (n % 10 == 0) {
                apk.put(folder + "/" + BookPaths.escape("OEBPS/img/pic" + n + ".png"), PICTURE);
            }
        }
        StringBuilder notes = new StringBuilder();
        for (int n = 1; n <= chapters; n++) {
            notes.append("<aside epub:type=\"footnote\" id=\"n").append(n).append("\"><p>Note ").append(n)
                    .append(" text.</p></aside>\n");
        }
        put(apk, folder, "OEBPS/content.opf", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                + "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\"><metadata/><manifest>\n"
                + "<item id=\"nav\" href=\"nav.xhtml\" properties=\"nav\" media-type=\"application/xhtml+xml\"/>\n"
                + "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n"
                + "<item id=\"notes\" href=\"text/notes.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
                + manifest + "</manifest><spine toc=\"ncx\">\n" + spine
                + "<itemref idref=\"notes\" linear=\"no\"/>\n</spine></package>");
        put(apk, folder, "OEBPS/nav.xhtml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                + "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\"><body>"
                + "<nav epub:type=\"landmarks\"><ol><li><a href=\"text/ch1.xhtml\">Start&nbsp;here</a></li></ol></nav>"
                + "<nav epub:type=\"toc\"><h1>Contents</h1><ol>\n" + nav + "</ol></nav></body></html>");
        put(apk, folder, "OEBPS/toc.ncx", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                + "<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\" \"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">\n"
                + "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\"><navMap>\n" + ncx
                + "</navMap></ncx>");
        put(apk, folder, "OEBPS/text/notes.xhtml", "<html xmlns:epub=\"http://www.idpf.org/2007/ops\"><body>"
                + notes + "</body></html>");
        put(apk, folder, "OEBPS/style.css", "/* the book's look */ .lead { font-weight: bold; }\n"
                + "h1 { text-align: center; font-size: 1.5em }\n@media print { p { display: none } }\n");
        return apk;
    }

    private static String chapter(int n, int chapters) {
        int next = n % chapters + 1;
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n"
                + "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\">"
                + "<head><title>Chapter " + n + "</title><link rel=\"stylesheet\" type=\"text/css\" href=\"../style.css\"/>"
                + "<style>.aside { font-style: italic }</style></head><body>\n"
                + "<h1>Chapter " + n + "</h1>\n"
                + "<p class=\"lead\">The lead of chapter " + n + ".<a epub:type=\"noteref\" href=\"notes.xhtml#n" + n
                + "\">" + n + "</a></p>\n"
                + (n % 10 == 0 ? "<div><img src=\"../img/pic" + n + ".png\" alt=\"picture\"/></div>\n" : "")
                + "<p id=\"s" + n + "\" class=\"aside\">Section " + n + ".1 begins here, and goes <a href=\"ch" + next
                + ".xhtml#s" + next + "\">on</a>.</p>\n"
                + "</body></html>";
    }

    private static void put(BookFixtures apk, String folder, String bookPath, String text) {
        apk.put(folder + "/" + BookPaths.escape(bookPath), text);
    }
}
