package com.marrowfen.mobile.quirel.template.book;

import java.util.HashMap;
import java.util.Locale;
import java.util.Map;

/**
 * The part of a book's CSS that a reader can honour: alignment, bold, italic, font size in em or
 * per cent, first-line indent, and hiding, for selectors of one element name, one class or both (as "p.note").
 * Other selectors and properties are passed over; the book still reads, only plainer.
 */
public final class Stylesheet {
    /** What one rule or style attribute asks for; null fields ask nothing. */
    public static final class Style {
        public String align;
        public Boolean bold;
        public Boolean italic;
        public float size;
        /** The first-line indent in em; NaN when not set. */
        public float indent = Float.NaN;
        /** The first family font-family names, lower case and unquoted; null when not set. */
        public String font;
        /** writing-mode, lower case; null when not set. */
        public String writingMode;
        public boolean hidden;

        public void apply(Style other) {
            align = other.align != null ? other.align : align;
            bold = other.bold != null ? other.bold : bold;
            italic = other.italic != null ? other.italic : italic;
            size = other.size != 0f ? other.size : size;
            indent = !Float.isNaN(other.indent) ? other.indent : indent;
            font = other.font != null ? other.font : font;
            writingMode = other.writingMode != null ? other.writingMode : writingMode;
            hidden |= other.hidden;
        }
    }

    private final Map<String, Style> rules = new HashMap<String, Style>();
    /** The book's own fonts: the book path of each family's file, by family name (lower case). */
    private final Map<String, String> fontFaces = new HashMap<String, String>();

    /** basePath is the book path that the sheet's url()s are relative to. */
    public static Stylesheet parse(String css, String basePath) {
        Stylesheet sheet = new Stylesheet();
        sheet.add(css, basePath);
        return sheet;
    }

    /** The book path of an embedded font family's file; null when the book embeds none of that name. */
    public String fontFile(String family) {
        return fontFaces.get(family);
    }

    /** Adds the rules of more CSS; later rules win, as in the cascade. */
    public void add(String css, String basePath) {
        String text = withoutComments(css);
        int from = 0;
        while (from < text.length()) {
            int open = text.indexOf('{', from);
            if (open < 0) {
                return;
            }
            int close = text.indexOf('}', open);
            int end = close < 0 ? text.length() : close;
            String prelude = text.substring(from, open);
            // Statements such as @import or @charset end at ";" and come before the selectors.
            String selectors = prelude.substring(prelude.lastIndexOf(';') + 1).trim();
            if (selectors.toLowerCase(Locale.ROOT).equals("@font-face")) {
                addFontFace(text.substring(open + 1, end), basePath);
            } else if (selectors.startsWith("@")) {
                // An at-rule: a block of its own (media, page) is left out whole.
                end = blockEnd(text, open);
            } else {
                Style style = declarations(text.substring(open + 1, end));
                for (String selector : selectors.split(",")) {
                    addRule(selector.trim().toLowerCase(Locale.ROOT), style);
                }
            }
            from = end + 1;
        }
    }

    /** Adds another sheet's rules and fonts after this one's. */
    public void addAll(Stylesheet other) {
        for (Map.Entry<String, Style> rule : other.rules.entrySet()) {
            addRule(rule.getKey(), rule.getValue());
        }
        fontFaces.putAll(other.fontFaces);
    }

    /** An @font-face rule: its family and the first url() of its src, a book path. */
    private void addFontFace(String block, String basePath) {
        String family = null;
        String source = null;
        for (String declaration : block.split(";")) {
            int colon = declaration.indexOf(':');
            if (colon < 0) {
                continue;
            }
            String property = declaration.substring(0, colon).trim().toLowerCase(Locale.ROOT);
            String value = declaration.substring(colon + 1).trim();
            if (property.equals("font-family")) {
                family = firstFamily(value);
            } else if (property.equals("src") && value.toLowerCase(Locale.ROOT).contains("url(")) {
                int start = value.toLowerCase(Locale.ROOT).indexOf("url(") + 4;
                int close = value.indexOf(')', start);
                source = value.substring(start, close < 0 ? value.length() : close).trim().replaceAll("^[\"']|[\"']$", "");
            }
        }
        if (family != null && source != null && !source.isEmpty() && !BookHref.isOutside(source)) {
            fontFaces.put(family, BookHref.pathOf(BookHref.resolve(basePath, source)));
        }
    }

    /** The first name of a font-family list, lower case and unquoted. */
    public static String firstFamily(String value) {
        String first = value.split(",")[0].trim().replaceAll("^[\"']|[\"']$", "").trim();
        return first.isEmpty() ? null : first.toLowerCase(Locale.ROOT);
    }

    /** The style an element gets from the rules for its name, its classes and its style attribute. */
    public Style styleOf(String element, String classes, String inline) {
        Style style = new Style();
        applyRule(style, element);
        if (classes != null) {
            for (String name : classes.trim().toLowerCase(Locale.ROOT).split("\\s+")) {
                if (!name.isEmpty()) {
                    applyRule(style, "." + name);
                    applyRule(style, element + "." + name);
                }
            }
        }
        if (inline != null) {
            style.apply(declarations(inline));
        }
        return style;
    }

    private void applyRule(Style style, String selector) {
        Style rule = rules.get(selector);
        if (rule != null) {
            style.apply(rule);
        }
    }

    private void addRule(String selector, Style style) {
        if (!selector.matches("[a-z0-9]*(\\.[a-z0-9_-]+)?") || selector.isEmpty()) {
            return;
        }
        Style existing = rules.get(selector);
        if (existing == null) {
            existing = new Style();
            rules.put(selector, existing);
        }
        existing.apply(style);
    }

    public static Style declarations(String block) {
        Style style = new Style();
        for (String declaration : block.split(";")) {
            int colon = declaration.indexOf(':');
            if (colon < 0) {
                continue;
            }
            String property = declaration.substring(0, colon).trim().toLowerCase(Locale.ROOT);
            String value = declaration.substring(colon + 1).replace("!important", "").trim().toLowerCase(Locale.ROOT);
            if (property.equals("text-align")) {
                style.align = value.equals("center") || value.equals("right") ? value : "left";
            } else if (property.equals("font-weight")) {
                style.bold = value.equals("bold") || value.equals("bolder") || value.matches("[6-9]00");
            } else if (property.equals("font-style")) {
                style.italic = value.equals("italic") || value.equals("oblique");
            } else if (property.equals("font-size")) {
                style.size = relativeSize(value);
            } else if (property.equals("text-indent")) {
                style.indent = indentEm(value);
            } else if (property.equals("font-family")) {
                style.font = firstFamily(value);
            } else if (property.endsWith("writing-mode")) {
                // Also -epub-writing-mode and -webkit-writing-mode, as older books write it.
                style.writingMode = value;
            } else if (property.equals("display")) {
                style.hidden = value.equals("none");
            }
        }
        return style;
    }

    /** A first-line indent in em (pixels taken at 16 to the em); NaN when unreadable or out of reason. */
    private static float indentEm(String value) {
        try {
            float em = value.endsWith("em") ? Float.parseFloat(value.substring(0, value.length() - 2).trim())
                    : value.endsWith("px") ? Float.parseFloat(value.substring(0, value.length() - 2).trim()) / 16f
                    : value.equals("0") ? 0f : Float.NaN;
            return em >= 0f && em <= 8f ? em : Float.NaN;
        } catch (NumberFormatException notNumber) {
            return Float.NaN;
        }
    }

    /** A font size relative to the surrounding text; 0 when it is not relative or out of reason. */
    private static float relativeSize(String value) {
        try {
            float size;
            if (value.endsWith("em")) {
                size = Float.parseFloat(value.substring(0, value.length() - 2).trim());
            } else if (value.endsWith("%")) {
                size = Float.parseFloat(value.substring(0, value.length() - 1).trim()) / 100f;
            } else if (value.equals("larger")) {
                size = 1.2f;
            } else if (value.equals("smaller")) {
                size = 0.83f;
            } else {
                return 0f;
            }
            return size >= 0.5f && size <= 3f ? size : 0f;
        } catch (NumberFormatException notNumber) {
            return 0f;
        }
    }

    private static String withoutComments(String css) {
        StringBuilder out = new StringBuilder(css.length());
        int from = 0;
        for (int open = css.indexOf("/*"); open >= 0; open = css.indexOf("/*", from)) {
            out.append(css, from, open);
            int close = css.indexOf("*/", open + 2);
            from = close < 0 ? css.length() : close + 2;
        }
        return out.append(css, Math.min(from, css.length()), css.length()).toString();
    }

    /** The "}" that closes the block opened at open, nested blocks included. */
    private static int blockEnd(String text, int open) {
        int depth = 0;
        for (int i = open; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c == '{') {
                depth++;
            } else if (c == '}' && --depth == 0) {
                return i;
            }
        }
        return text.length();
    }
}
