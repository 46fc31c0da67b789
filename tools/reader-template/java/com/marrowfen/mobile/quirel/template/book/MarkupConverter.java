package com.marrowfen.mobile.quirel.template.book;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.regex.Pattern;

/**
 * Turns one chapter's markup into {@link StyledText} in a single pass: headings, emphasis,
 * lists, tables as text, images, links and the book's basic CSS. Scripts and styles are never
 * shown, and however deep or broken the markup, the work stays in proportion to its length.
 */
public final class MarkupConverter {
    /** Finds the book's stylesheets that a chapter links to. */
    public interface StylesheetSource {
        /** The stylesheet at a book path; null when the book has none there. */
        Stylesheet load(String path);
    }

    /** A place named by an id: where its element starts and ends, and whether it is a block. */
    public static final class Anchor {
        public final int start;
        public int end = -1;
        public final boolean block;

        public Anchor(int start, boolean block) {
            this.start = start;
            this.block = block;
        }
    }

    /** The chapter as text, with the places its ids name. */
    public static final class Chapter {
        public final StyledText text;
        public final Map<String, Anchor> anchors;

        public Chapter(StyledText text, Map<String, Anchor> anchors) {
            this.text = text;
            this.anchors = anchors;
        }
    }

    private static final int MAX_DEPTH = 256;
    /** How far down the open elements an end tag is looked for; deeper ones are left open. */
    private static final int END_TAG_REACH = 32;
    private static final Set<String> VOID = words("br img hr meta link input col area base wbr source param embed image");
    private static final Set<String> BLOCKS = words(
            "div li dt dd tr section article aside header footer nav figcaption address main center body caption");
    private static final Set<String> PARAGRAPHS = words("p h1 h2 h3 h4 h5 h6 blockquote table ul ol dl pre figure hr");
    private static final Set<String> UNSHOWN = words("head title template rp");
    private static final float[] HEADING_SIZES = {1.6f, 1.4f, 1.2f, 1.1f, 1.0f, 0.9f};
    /** The mark of a note that books without note markup put in their links: "1", "[12]", "*", "注". */
    private static final Pattern NOTE_MARK = Pattern.compile("[\\[(]?(?:[0-9]{1,3}|[*\u2020\u2021a-z\u6CE8])[\\])]?");

    private static final class Open {
        final String name;
        final int start;
        final List<StyledText.Kind> kinds = new ArrayList<StyledText.Kind>(2);
        float size;
        String link;
        float indent = Float.NaN;
        /** The book's font for the element, as {@link FontNames} gives it; null when it sets none. */
        String font;
        boolean hidden;
        Anchor anchor;
        int listNumber;
        boolean insideSuperscript;

        Open(String name, int start) {
            this.name = name;
            this.start = start;
        }
    }

    private final String chapterPath;
    private final StylesheetSource stylesheets;
    private final Stylesheet sheet = new Stylesheet();
    private final StringBuilder out = new StringBuilder();
    private final List<StyledText.Span> spans = new ArrayList<StyledText.Span>();
    private final Map<String, Anchor> anchors = new HashMap<String, Anchor>();
    private final List<Open> open = new ArrayList<Open>();
    private final List<Open> lists = new ArrayList<Open>();
    private int hiddenDepth;
    private int preDepth;
    /** Collapsed white space not yet written: a space, unless a line break between wide characters. */
    private boolean pendingSpace;
    private boolean pendingLineBreak;
    /** Open ruby elements; the start of the base text that the next annotation is for. */
    private int rubyDepth;
    private int rubyBase;
    /** The annotation being read, inside rt; null elsewhere. */
    private StringBuilder rubyText;

    private MarkupConverter(String chapterPath, StylesheetSource stylesheets) {
        this.chapterPath = chapterPath;
        this.stylesheets = stylesheets;
    }

    /** chapterPath is the chapter's book path: links and images are made book paths from it. */
    public static Chapter convert(String document, String chapterPath, StylesheetSource stylesheets) {
        MarkupConverter converter = new MarkupConverter(chapterPath, stylesheets);
        converter.run(new MarkupScanner(document));
        return new Chapter(new StyledText(converter.out.toString(), converter.spans), converter.anchors);
    }

    private void run(MarkupScanner scanner) {
        for (MarkupScanner.Token token = scanner.next(); token != MarkupScanner.Token.END_OF_DOCUMENT; token = scanner.next()) {
            if (token == MarkupScanner.Token.TEXT) {
                appendText(scanner.text());
            } else if (token == MarkupScanner.Token.END) {
                closeElement(scanner.name());
            } else if (scanner.name().equals("script")) {
                scanner.rawTextOf("script");
            } else if (scanner.name().equals("style")) {
                sheet.add(scanner.rawTextOf("style"), chapterPath);
            } else {
                openElement(scanner);
            }
        }
        while (!open.isEmpty()) {
            pop();
        }
        int end = out.length();
        while (end > 0 && (out.charAt(end - 1) == '\n' || out.charAt(end - 1) == ' ')) {
            end--;
        }
        out.setLength(end);
        for (int i = spans.size() - 1; i >= 0; i--) {
            StyledText.Span span = spans.get(i);
            if (span.end > end) {
                spans.set(i, new StyledText.Span(span.kind, span.start, end, span.value, span.size));
            }
            if (span.start >= end) {
                spans.remove(i);
            }
        }
    }

    private void openElement(MarkupScanner tag) {
        String name = tag.name();
        if (name.equals("link")) {
            addLinkedStylesheet(tag);
            return;
        }
        if (name.equals("p") || name.equals("li") || name.equals("rt")) {
            closeOpen(name);
        }
        if (PARAGRAPHS.contains(name) || BLOCKS.contains(name)) {
            lineBreak(PARAGRAPHS.contains(name) ? 2 : 1);
        }
        // A space before an element is written now so that it stays outside it; a line break after
        // a wide character waits for the element's first character to decide.
        if (pendingSpace && !(pendingLineBreak && out.length() > 0 && CjkText.isWide(out.charAt(out.length() - 1)))) {
            writePending(' ');
        }
        if (VOID.contains(name) || tag.isSelfClosing() || open.size() >= MAX_DEPTH) {
            voidElement(name, tag);
            return;
        }
        Open element = new Open(name, out.length());
        element.insideSuperscript = name.equals("sup") || !open.isEmpty() && top().insideSuperscript;
        Stylesheet.Style style = sheet.styleOf(name, tag.attribute("class"), tag.attribute("style"));
        boolean annotation = name.equals("rt") && rubyDepth > 0 && hiddenDepth == 0;
        element.hidden = style.hidden || UNSHOWN.contains(name) || annotation;
        if (annotation) {
            rubyText = new StringBuilder();
        } else if (name.equals("ruby")) {
            rubyDepth++;
            rubyBase = out.length();
        }
        if (element.hidden) {
            hiddenDepth++;
        }
        addDefaultStyle(element, tag);
        addCssStyle(element, style);
        String id = idOf(tag);
        if (id != null && hiddenDepth == 0) {
            element.anchor = new Anchor(out.length(), PARAGRAPHS.contains(name) || BLOCKS.contains(name) || name.equals("aside"));
            anchors.put(id, element.anchor);
        }
        open.add(element);
        if (name.equals("pre")) {
            preDepth++;
        }
        startListItemOrCell(element, tag);
    }

    private void voidElement(String name, MarkupScanner tag) {
        String id = idOf(tag);
        if (id != null && hiddenDepth == 0) {
            Anchor anchor = new Anchor(out.length(), false);
            anchor.end = out.length();
            anchors.put(id, anchor);
        }
        if (hiddenDepth > 0) {
            return;
        }
        if (name.equals("br")) {
            trimTrailingSpace();
            out.append('\n');
        } else if (name.equals("hr")) {
            lineBreak(2);
        } else if (name.equals("img") || name.equals("image")) {
            String source = tag.attribute("src");
            if (source == null) {
                source = tag.attribute("xlink:href") != null ? tag.attribute("xlink:href") : tag.attribute("href");
            }
            if (source != null && !source.isEmpty()) {
                writePending(StyledText.OBJECT);
                int at = out.length();
                out.append(StyledText.OBJECT);
                spans.add(new StyledText.Span(StyledText.Kind.IMAGE, at, at + 1, BookHref.resolve(chapterPath, source), 0f));
            }
        }
    }

    private void addLinkedStylesheet(MarkupScanner tag) {
        String rel = tag.attribute("rel");
        String href = tag.attribute("href");
        if (rel != null && rel.toLowerCase().contains("stylesheet") && href != null && !BookHref.isOutside(href)) {
            Stylesheet linked = stylesheets.load(BookHref.pathOf(BookHref.resolve(chapterPath, href)));
            if (linked != null) {
                sheet.addAll(linked);
            }
        }
    }

    private void addDefaultStyle(Open element, MarkupScanner tag) {
        String name = element.name;
        List<StyledText.Kind> kinds = element.kinds;
        if (name.equals("b") || name.equals("strong") || name.equals("th")) {
            kinds.add(StyledText.Kind.BOLD);
        } else if (name.equals("i") || name.equals("em") || name.equals("cite") || name.equals("dfn") || name.equals("var")) {
            kinds.add(StyledText.Kind.ITALIC);
        } else if (name.equals("u") || name.equals("ins")) {
            kinds.add(StyledText.Kind.UNDERLINE);
        } else if (name.equals("s") || name.equals("strike") || name.equals("del")) {
            kinds.add(StyledText.Kind.STRIKE);
        } else if (name.equals("sup")) {
            kinds.add(StyledText.Kind.SUPERSCRIPT);
        } else if (name.equals("sub")) {
            kinds.add(StyledText.Kind.SUBSCRIPT);
        } else if (name.equals("code") || name.equals("tt") || name.equals("kbd") || name.equals("samp") || name.equals("pre")) {
            kinds.add(StyledText.Kind.MONOSPACE);
        } else if (name.equals("center")) {
            kinds.add(StyledText.Kind.CENTER);
        } else if (name.equals("blockquote")) {
            kinds.add(StyledText.Kind.QUOTE);
        } else if (name.equals("small")) {
            element.size = 0.85f;
        } else if (name.equals("big")) {
            element.size = 1.2f;
        } else if (name.length() == 2 && name.charAt(0) == 'h' && name.charAt(1) >= '1' && name.charAt(1) <= '6') {
            kinds.add(StyledText.Kind.BOLD);
            element.size = HEADING_SIZES[name.charAt(1) - '1'];
        } else if (name.equals("a")) {
            String href = tag.attribute("href");
            if (href != null && !href.isEmpty()) {
                element.link = BookHref.isOutside(href) ? href : BookHref.resolve(chapterPath, href);
                kinds.add(isNoteReference(tag) ? StyledText.Kind.NOTE_LINK : StyledText.Kind.LINK);
            }
        } else if (name.equals("ol") || name.equals("ul")) {
            element.listNumber = name.equals("ol") ? startNumber(tag.attribute("start")) : -1;
            lists.add(element);
        }
    }

    private static boolean isNoteReference(MarkupScanner tag) {
        String type = tag.attribute("epub:type");
        String role = tag.attribute("role");
        return type != null && type.contains("noteref") || role != null && role.contains("noteref");
    }

    private void addCssStyle(Open element, Stylesheet.Style style) {
        if (Boolean.TRUE.equals(style.bold)) {
            element.kinds.add(StyledText.Kind.BOLD);
        }
        if (Boolean.TRUE.equals(style.italic)) {
            element.kinds.add(StyledText.Kind.ITALIC);
        }
        if ("center".equals(style.align)) {
            element.kinds.add(StyledText.Kind.CENTER);
        } else if ("right".equals(style.align)) {
            element.kinds.add(StyledText.Kind.RIGHT);
        }
        if (style.size != 0f) {
            element.size = style.size;
        }
        element.indent = style.indent;
        String file = style.font == null ? null : sheet.fontFile(style.font);
        element.font = file != null ? FontNames.EMBEDDED + file : FontNames.generic(style.font);
    }

    private void startListItemOrCell(Open element, MarkupScanner tag) {
        if (hiddenDepth > 0) {
            return;
        }
        if (element.name.equals("li")) {
            if (!lists.isEmpty()) {
                Open list = lists.get(lists.size() - 1);
                writePending(' ');
                out.append(indent(lists.size() - 1));
                out.append(list.listNumber < 0 ? "\u2022 " : (list.listNumber++) + ". ");
            }
        } else if ((element.name.equals("td") || element.name.equals("th")) && out.length() > 0
                && out.charAt(out.length() - 1) != '\n') {
            trimTrailingSpace();
            out.append(" | ");
        }
    }

    private void closeElement(String name) {
        int reach = Math.max(0, open.size() - END_TAG_REACH);
        for (int i = open.size() - 1; i >= reach; i--) {
            if (open.get(i).name.equals(name)) {
                while (open.size() > i) {
                    pop();
                }
                return;
            }
        }
    }

    /** Closes an open element of that name when only inline elements lie above it. */
    private void closeOpen(String name) {
        int reach = Math.max(0, open.size() - END_TAG_REACH);
        for (int i = open.size() - 1; i >= reach; i--) {
            Open element = open.get(i);
            if (element.name.equals(name)) {
                while (open.size() > i) {
                    pop();
                }
                return;
            }
            if (PARAGRAPHS.contains(element.name) || BLOCKS.contains(element.name)) {
                return;
            }
        }
    }

    private void pop() {
        Open element = open.remove(open.size() - 1);
        if (element.name.equals("pre")) {
            preDepth--;
        }
        if (!lists.isEmpty() && lists.get(lists.size() - 1) == element) {
            lists.remove(lists.size() - 1);
        }
        int end = out.length();
        if (element.anchor != null) {
            element.anchor.end = end;
        }
        if (element.hidden) {
            hiddenDepth--;
        }
        if (element.name.equals("rt") && rubyText != null) {
            endAnnotation();
        } else if (element.name.equals("ruby")) {
            rubyDepth--;
        }
        if (end > element.start) {
            for (StyledText.Kind kind : element.kinds) {
                StyledText.Kind shown = kind == StyledText.Kind.LINK && (element.insideSuperscript || looksLikeNoteMark(element.start, end))
                        ? StyledText.Kind.NOTE_LINK : kind;
                spans.add(new StyledText.Span(shown, element.start, end, element.link, 0f));
            }
            if (element.size != 0f) {
                spans.add(new StyledText.Span(StyledText.Kind.SIZE, element.start, end, null, element.size));
            }
            if (element.font != null) {
                spans.add(new StyledText.Span(StyledText.Kind.FONT, element.start, end, element.font, 0f));
            }
            if (!Float.isNaN(element.indent) && (PARAGRAPHS.contains(element.name) || BLOCKS.contains(element.name))) {
                spans.add(new StyledText.Span(StyledText.Kind.INDENT, element.start, end, null, element.indent));
            }
        }
        if (PARAGRAPHS.contains(element.name) || BLOCKS.contains(element.name)) {
            lineBreak(PARAGRAPHS.contains(element.name) ? 2 : 1);
        }
    }

    /** The annotation read is set over the base text since the ruby's start or its last annotation. */
    private void endAnnotation() {
        String annotation = rubyText.toString().replaceAll("[\\s\u3000]+", " ").trim();
        rubyText = null;
        if (!annotation.isEmpty() && out.length() > rubyBase) {
            spans.add(new StyledText.Span(StyledText.Kind.RUBY, rubyBase, out.length(), annotation, 0f));
        }
        rubyBase = out.length();
    }

    private boolean looksLikeNoteMark(int start, int end) {
        return end - start <= 5 && NOTE_MARK.matcher(out.substring(start, end).trim()).matches();
    }

    private void appendText(String text) {
        if (rubyText != null) {
            rubyText.append(text);
            return;
        }
        if (hiddenDepth > 0) {
            return;
        }
        if (preDepth > 0) {
            writePending(' ');
            out.append(text);
            return;
        }
        int length = text.length();
        for (int i = 0; i < length; i++) {
            char c = text.charAt(i);
            if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f') {
                int last = out.length() - 1;
                if (last >= 0 && out.charAt(last) != ' ' && out.charAt(last) != '\n') {
                    pendingSpace = true;
                    pendingLineBreak |= c == '\n' || c == '\r';
                }
            } else {
                writePending(c);
                out.append(c);
            }
        }
    }

    /**
     * Writes the collapsed white space before the character next: none where a line break of the
     * source falls between two wide characters (Chinese has no spaces between words), else one space.
     */
    private void writePending(char next) {
        if (pendingSpace && !(pendingLineBreak && CjkText.isWide(out.charAt(out.length() - 1)) && CjkText.isWide(next))) {
            out.append(' ');
        }
        pendingSpace = false;
        pendingLineBreak = false;
    }

    /** Ends the current line so that at least lines - 1 empty lines follow the text so far. */
    private void lineBreak(int lines) {
        if (hiddenDepth > 0) {
            return;
        }
        trimTrailingSpace();
        if (out.length() == 0) {
            return;
        }
        int trailing = 0;
        while (trailing < out.length() && out.charAt(out.length() - 1 - trailing) == '\n') {
            trailing++;
        }
        for (int i = trailing; i < lines; i++) {
            out.append('\n');
        }
    }

    private void trimTrailingSpace() {
        pendingSpace = false;
        pendingLineBreak = false;
        int length = out.length();
        while (length > 0 && out.charAt(length - 1) == ' ') {
            length--;
        }
        out.setLength(length);
    }

    private Open top() {
        return open.get(open.size() - 1);
    }

    private static String indent(int depth) {
        char[] spaces = new char[Math.max(0, Math.min(depth, 8)) * 2];
        Arrays.fill(spaces, '\u00A0');
        return new String(spaces);
    }

    private static String idOf(MarkupScanner tag) {
        String id = tag.attribute("id");
        if (id == null && tag.name().equals("a")) {
            id = tag.attribute("name");
        }
        return id == null || id.isEmpty() ? null : id;
    }

    private static int startNumber(String start) {
        try {
            return start == null ? 1 : Integer.parseInt(start.trim());
        } catch (NumberFormatException notNumber) {
            return 1;
        }
    }

    private static Set<String> words(String list) {
        return new HashSet<String>(Arrays.asList(list.split(" ")));
    }
}
