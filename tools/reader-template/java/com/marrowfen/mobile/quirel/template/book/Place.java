package com.marrowfen.mobile.quirel.template.book;

/** A reading position: a section of a book and a character offset in it. */
public final class Place {
    public final int section;
    public final long offset;

    public Place(int section, long offset) {
        this.section = section;
        this.offset = offset;
    }

    /** The form kept in settings: "section:offset". */
    public String encode() {
        return section + ":" + offset;
    }

    /** A kept place; the start of the book when the text is missing or not a place. */
    public static Place decode(String text) {
        if (text != null) {
            int colon = text.indexOf(':');
            try {
                int section = Integer.parseInt(text.substring(0, Math.max(colon, 0)));
                long offset = Long.parseLong(text.substring(colon + 1));
                if (section >= 0 && offset >= 0) {
                    return new Place(section, offset);
                }
            } catch (NumberFormatException notPlace) {
                // Falls through to the start.
            }
        }
        return new Place(0, 0);
    }

    public boolean isAfter(Place other) {
        return section != other.section ? section > other.section : offset > other.offset;
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof Place && ((Place) other).section == section && ((Place) other).offset == offset;
    }

    @Override
    public int hashCode() {
        return section * 31 + (int) (offset ^ (offset >>> 32));
    }

    @Override
    public String toString() {
        return encode();
    }
}
