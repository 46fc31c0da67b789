package com.marrowfen.mobile.quirel.template.book;

/** Where a link leads: a place in the page flow, the text of a note, or both. */
public final class LinkTarget {
    /** The place in the page flow; null when the target is kept out of it (a non-linear item). */
    public final Place place;
    /** The target's own text, for showing as a note; null when it has none. */
    public final StyledText note;

    public LinkTarget(Place place, StyledText note) {
        this.place = place;
        this.note = note;
    }
}
