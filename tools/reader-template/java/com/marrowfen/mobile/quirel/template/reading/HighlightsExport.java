package com.marrowfen.mobile.quirel.template.reading;

import com.marrowfen.mobile.quirel.template.book.TocEntry;
import java.util.List;

/**
 * All of a book's highlights and notes as plain text for the share sheet: the book's title,
 * then each chapter's heading once, each highlight's words in corner brackets and its note below.
 */
public final class HighlightsExport {
    private HighlightsExport() {
    }

    public static String text(String title, Highlights highlights, List<TocEntry> contents, UiText words) {
        StringBuilder text = new StringBuilder("\u300A").append(title).append("\u300B ").append(words.highlights).append('\n');
        String chapter = null;
        for (Highlights.Highlight h : highlights.all()) {
            int entry = contents == null ? -1 : TocEntry.indexAt(contents, h.start);
            String heading = entry >= 0 ? contents.get(entry).title : "";
            if (chapter == null || !heading.equals(chapter)) {
                chapter = heading;
                text.append('\n');
                if (!heading.isEmpty()) {
                    text.append(heading).append('\n');
                }
            }
            text.append('\u300C').append(h.quote.trim()).append('\u300D').append('\n');
            if (!h.note.isEmpty()) {
                text.append(words.note).append('\uFF1A').append(h.note).append('\n');
            }
        }
        return text.toString();
    }
}
