package com.marrowfen.mobile.quirel.template.reading;

import com.marrowfen.mobile.quirel.template.typeset.TapZones;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;

/**
 * How the reader shows books: font size, line spacing, colours, paged or scrolling, whether the
 * screen stays on, the typesetting of paragraphs (first-line indent of text books, room
 * between paragraphs, justified lines, half-width adjacent punctuation), the Chinese form, the
 * window's brightness and warm filter, and what taps on the page and the volume keys do. Kept as one line
 * of text in the app's settings; values out of range or unreadable fall back to the defaults.
 */
public final class ReadingSettings {
    public enum Theme { DAY, SEPIA, NIGHT, SYSTEM }

    public static final int MIN_FONT_SP = 12;
    public static final int MAX_FONT_SP = 36;
    public static final float MIN_SPACING = 1.0f;
    public static final float MAX_SPACING = 2.0f;
    public static final int MAX_INDENT_EM = 4;
    public static final float MAX_PARAGRAPH_SPACING = 2.0f;
    public static final int MAX_WARMTH = 80;

    public int fontSp = 18;
    public float spacing = 1.4f;
    public Theme theme = Theme.SYSTEM;
    public boolean paged = true;
    public boolean keepScreenOn;
    /** First-line indent of text books' paragraphs, in em: two, as Chinese is set. */
    public int indentEm = 2;
    /** Room between paragraphs, in lines. */
    public float paragraphSpacing = 0.5f;
    public boolean justify = true;
    public boolean compressPunctuation = true;
    /** The phone's serif family for the text, else its sans. */
    public boolean serif;
    /** Whether a book's own fonts (its families and embedded files) are honoured. */
    public boolean publisherFonts = true;
    /** Columns right to left, pages turning leftward, as traditional Chinese books are set. */
    public boolean vertical;
    /** The Chinese form books are shown in: their own, or converted to the other. */
    public ChineseForm form = ChineseForm.OWN;
    /** The window's brightness in percent; 0 leaves it to the system. */
    public int brightness;
    /** How strongly the warm night filter tints the screen, in percent; 0 for none. */
    public int warmth;
    /** Whether the volume keys turn pages. */
    public boolean volumeKeys = true;
    /** What a tap does on each ninth of the page. */
    public TapZones taps = new TapZones(null);
    /** Two pages side by side in landscape on a wide screen. */
    public boolean twoPages;

    public enum ChineseForm {
        OWN(null), TRADITIONAL(ChineseVariants.TO_TRADITIONAL), SIMPLIFIED(ChineseVariants.TO_SIMPLIFIED);

        /** The variant table that converts to this form; null for the book's own. */
        public final String table;

        ChineseForm(String table) {
            this.table = table;
        }
    }

    public static ReadingSettings decode(String kept) {
        ReadingSettings settings = new ReadingSettings();
        if (kept == null) {
            return settings;
        }
        for (String pair : kept.split(";")) {
            int equals = pair.indexOf('=');
            if (equals < 0) {
                continue;
            }
            String name = pair.substring(0, equals);
            String value = pair.substring(equals + 1);
            try {
                if (name.equals("font")) {
                    settings.fontSp = clamp(Integer.parseInt(value), MIN_FONT_SP, MAX_FONT_SP);
                } else if (name.equals("spacing")) {
                    settings.spacing = Math.max(MIN_SPACING, Math.min(MAX_SPACING, Float.parseFloat(value)));
                } else if (name.equals("theme")) {
                    settings.theme = Theme.valueOf(value);
                } else if (name.equals("paged")) {
                    settings.paged = Boolean.parseBoolean(value);
                } else if (name.equals("awake")) {
                    settings.keepScreenOn = Boolean.parseBoolean(value);
                } else if (name.equals("indent")) {
                    settings.indentEm = clamp(Integer.parseInt(value), 0, MAX_INDENT_EM);
                } else if (name.equals("paragraph")) {
                    settings.paragraphSpacing = Math.max(0f, Math.min(MAX_PARAGRAPH_SPACING, Float.parseFloat(value)));
                } else if (name.equals("justify")) {
                    settings.justify = Boolean.parseBoolean(value);
                } else if (name.equals("compress")) {
                    settings.compressPunctuation = Boolean.parseBoolean(value);
                } else if (name.equals("serif")) {
                    settings.serif = Boolean.parseBoolean(value);
                } else if (name.equals("publisher")) {
                    settings.publisherFonts = Boolean.parseBoolean(value);
                } else if (name.equals("vertical")) {
                    settings.vertical = Boolean.parseBoolean(value);
                } else if (name.equals("form")) {
                    settings.form = ChineseForm.valueOf(value);
                } else if (name.equals("brightness")) {
                    settings.brightness = clamp(Integer.parseInt(value), 0, 100);
                } else if (name.equals("warmth")) {
                    settings.warmth = clamp(Integer.parseInt(value), 0, MAX_WARMTH);
                } else if (name.equals("volume")) {
                    settings.volumeKeys = Boolean.parseBoolean(value);
                } else if (name.equals("taps") && Boolean.parseBoolean(value)) {
                    // Kept by earlier versions: either side turned forward.
                    settings.taps.set(TapZones.FORWARD_BOTH);
                } else if (name.equals("zones")) {
                    settings.taps = new TapZones(value);
                } else if (name.equals("spread")) {
                    settings.twoPages = Boolean.parseBoolean(value);
                }
            } catch (IllegalArgumentException unreadable) {
                // The default stays.
            }
        }
        return settings;
    }

    public String encode() {
        return "font=" + fontSp + ";spacing=" + spacing + ";theme=" + theme.name() + ";paged=" + paged
                + ";awake=" + keepScreenOn + ";indent=" + indentEm + ";paragraph=" + paragraphSpacing
                + ";justify=" + justify + ";compress=" + compressPunctuation + ";form=" + form.name()
                + ";vertical=" + vertical + ";serif=" + serif + ";publisher=" + publisherFonts + ";brightness=" + brightness
                + ";warmth=" + warmth + ";volume=" + volumeKeys + ";zones=" + taps.encode()
                + ";spread=" + twoPages;
    }

    /** The theme to show: SYSTEM follows the system's dark setting. */
    public Theme shownTheme(boolean systemDark) {
        return theme != Theme.SYSTEM ? theme : systemDark ? Theme.NIGHT : Theme.DAY;
    }

    private static int clamp(int value, int min, int max) {
        return Math.max(min, Math.min(max, value));
    }
}
