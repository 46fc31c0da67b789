package com.marrowfen.mobile.quirel.template;

import java.util.HashMap;
import java.util.Locale;
import java.util.Map;

/**
 * The part of a book's CSS that a reader can honour: alignment, bold, italic, font size in em or
 * per cent, first-line indent, and hiding, for selectors of one element name, one class or both (as "p.note").
 * Other selectors and properties are passed over; the book still reads, only plainer.
 */
final class Stylesheet {
    /** What one rule or style attribute asks for; null fields ask nothing. */
    static final class Style {
        String align;
        Boolean bold;
        Boolean italic;
        float size;
        /** The first-line indent in em; NaN when not set. */
        float indent = Float.NaN;
        boolean hidden;

        void apply(Style other) {
            align = other.align != null ? other.align : align;
            bold = other.bold != null ? other.bold : bold;
            italic = other.italic != null ? other.italic : italic;
            size = other.size != 0f ? other.size : size;
            indent = !Float.isNaN(other.indent) ? other.indent : indent;
            hidden |= other.hidden;
        }
    }

    private final Map<String, Style> rules = new HashMap<String, Style>();

    static Stylesheet parse(String css) {
        Stylesheet sheet = new Stylesheet();
        sheet.add(css);
        return sheet;
    }

    /** Adds the rules of more CSS; later rules win, as in the cascade. */
    void add(String css) {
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
            if (selectors.startsWith("@")) {
                // An at-rule: a block of its own (media, font-face, page) is left out whole.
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

    /** Adds another sheet's rules after this one's. */
    void addAll(Stylesheet other) {
        for (Map.Entry<String, Style> rule : other.rules.entrySet()) {
            addRule(rule.getKey(), rule.getValue());
        }
    }

    /** The style an element gets from the rules for its name, its classes and its style attribute. */
    Style styleOf(String element, String classes, String inline) {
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

    static Style declarations(String block) {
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
