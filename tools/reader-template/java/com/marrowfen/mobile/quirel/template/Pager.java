package com.marrowfen.mobile.quirel.template;

import android.text.Layout;
import android.text.SpannableStringBuilder;
import android.text.StaticLayout;
import android.text.TextPaint;
import java.io.IOException;

/**
 * Cuts a book into pages of the reader's size: a page is laid out from a window of text at its
 * start place, and ends with the last line that fits. Runs off the UI thread; the page's layout
 * is then only drawn.
 */
final class Pager {
    /** More text than the fullest page can hold. */
    private static final int WINDOW = 6000;

    /** One laid-out page. */
    static final class Page {
        final Place start;
        /** Where the next page starts; null at the end of the book. */
        final Place next;
        final Layout layout;
        /** The height of the lines shown. */
        final int height;

        Page(Place start, Place next, Layout layout, int height) {
            this.start = start;
            this.next = next;
            this.layout = layout;
            this.height = height;
        }
    }

    private final Book book;
    private final TextPaint paint;
    private final int width;
    private final int height;
    private final float spacing;
    private final PageImages images;
    private final PageSpans.Links links;
    private final int linkColor;

    Pager(Book book, TextPaint paint, int width, int height, float spacing, PageImages images, PageSpans.Links links,
            int linkColor) {
        this.book = book;
        this.paint = paint;
        this.width = Math.max(1, width);
        this.height = Math.max(1, height);
        this.spacing = spacing;
        this.images = images;
        this.links = links;
        this.linkColor = linkColor;
    }

    /** The page that starts at a place (blank lines there passed over); null past the book's end. */
    Page pageAt(Place place) throws IOException {
        // A place kept for a book that has since changed may lie beyond it: start over then.
        boolean inside = place.section < book.sectionCount();
        int section = inside ? place.section : 0;
        long offset = inside ? place.offset : 0;
        while (true) {
            StyledText window = book.slice(section, offset, WINDOW);
            int skip = 0;
            while (skip < window.length() && window.text().charAt(skip) == '\n') {
                skip++;
            }
            if (skip == WINDOW) {
                offset += skip;
                continue;
            }
            if (skip == window.length()) {
                if (section + 1 >= book.sectionCount()) {
                    return null;
                }
                section++;
                offset = 0;
                continue;
            }
            Layout layout = layout(window.slice(skip, window.length()));
            int last = lastFittingLine(layout);
            int end = skip + layout.getLineEnd(last);
            Place next = end < window.length() || window.length() == WINDOW ? new Place(section, offset + end)
                    : section + 1 < book.sectionCount() ? new Place(section + 1, 0) : null;
            return new Page(new Place(section, offset + skip), next, layout, layout.getLineBottom(last));
        }
    }

    /** Where the page before the one at a place starts; null at the book's start. */
    Place placeBefore(Place place) throws IOException {
        int section = place.section;
        long offset = place.offset;
        while (offset == 0) {
            if (section == 0) {
                return null;
            }
            section--;
            offset = book.sectionLength(section);
        }
        long from = Math.max(0, offset - WINDOW);
        Layout layout = layout(book.slice(section, from, (int) (offset - from)));
        int lines = layout.getLineCount();
        int top = layout.getLineBottom(lines - 1) - height;
        int first = top <= 0 ? 0 : layout.getLineForVertical(top);
        if (first < lines - 1 && layout.getLineTop(first) < top) {
            first++;
        }
        return new Place(section, from + layout.getLineStart(first));
    }

    /** The text from a place, as laid out for the scrolling view; maxChars at most. */
    SpannableStringBuilder text(Place place, int maxChars) throws IOException {
        return PageSpans.of(book.slice(place.section, place.offset, maxChars), images, links, linkColor, width / 16);
    }

    @SuppressWarnings("deprecation") // StaticLayout.Builder needs API level 23; the app runs from 19
    private Layout layout(StyledText text) {
        SpannableStringBuilder spanned = PageSpans.of(text, images, links, linkColor, width / 16);
        return new StaticLayout(spanned, paint, width, Layout.Alignment.ALIGN_NORMAL, spacing, 0f, false);
    }

    /** The last line that ends within the page; the first one even when it alone is taller. */
    private int lastFittingLine(Layout layout) {
        int last = layout.getLineForVertical(height);
        while (last > 0 && layout.getLineBottom(last) > height) {
            last--;
        }
        return last;
    }
}
