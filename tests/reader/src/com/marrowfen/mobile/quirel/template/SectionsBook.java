package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.LinkTarget;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import java.util.List;

/** A book held in memory, one string per section: a small fixture for code that reads a book's text. */
final class SectionsBook implements Book {
    private final List<String> sections;

    SectionsBook(String... sections) {
        this.sections = List.of(sections);
    }

    @Override
    public int sectionCount() {
        return sections.size();
    }

    @Override
    public StyledText slice(int section, long start, int maxChars) {
        String text = sections.get(section);
        int from = (int) Math.min(start, text.length());
        return StyledText.plain(text.substring(from, Math.min(text.length(), from + maxChars)));
    }

    @Override
    public long sectionLength(int section) {
        return sections.get(section).length();
    }

    @Override
    public List<TocEntry> contents() {
        return List.of();
    }

    @Override
    public List<TocEntry> contentsSoFar() {
        return List.of();
    }

    @Override
    public LinkTarget follow(String reference) {
        return null;
    }

    @Override
    public byte[] resource(String path) {
        return null;
    }

    @Override
    public void prepare() {
    }

    @Override
    public boolean isPrepared() {
        return true;
    }

    @Override
    public boolean isVertical() {
        return false;
    }

    @Override
    public boolean isPlainText() {
        return true;
    }

    @Override
    public Book searchView() {
        return this;
    }

    @Override
    public void close() {
    }
}
