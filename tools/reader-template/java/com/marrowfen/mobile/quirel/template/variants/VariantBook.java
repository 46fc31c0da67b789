package com.marrowfen.mobile.quirel.template.variants;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.LinkTarget;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * A book shown in the other Chinese form: its text, contents and notes converted as they are
 * read. Conversion keeps lengths, so places, bookmarks and search results stay the book's own;
 * a slice is converted with a few characters around it, so phrases across its ends convert as
 * they do inside the text.
 */
public final class VariantBook implements Book {
    /** Characters read on either side of a slice for the phrases that cross its ends. */
    private static final int CONTEXT = 8;

    private final Book book;
    private final ChineseVariants variants;

    private VariantBook(Book book, ChineseVariants variants) {
        this.book = book;
        this.variants = variants;
    }

    /** The book shown through variants; variants null shows the book's own text. */
    public static Book of(Book book, ChineseVariants variants) {
        Book own = book instanceof VariantBook ? ((VariantBook) book).book : book;
        return variants == null ? own : new VariantBook(own, variants);
    }

    @Override
    public int sectionCount() {
        return book.sectionCount();
    }

    @Override
    public StyledText slice(int section, long start, int maxChars) throws IOException {
        long from = Math.max(0, start - CONTEXT);
        int before = (int) (start - from);
        StyledText wider = book.slice(section, from, (int) Math.min(Integer.MAX_VALUE, (long) maxChars + before + CONTEXT));
        int end = (int) Math.min(wider.length(), (long) before + maxChars);
        return converted(wider).slice(Math.min(before, wider.length()), end);
    }

    @Override
    public long sectionLength(int section) throws IOException {
        return book.sectionLength(section);
    }

    @Override
    public List<TocEntry> contents() throws IOException {
        return converted(book.contents());
    }

    @Override
    public List<TocEntry> contentsSoFar() throws IOException {
        return converted(book.contentsSoFar());
    }

    @Override
    public LinkTarget follow(String reference) throws IOException {
        LinkTarget target = book.follow(reference);
        return target == null || target.note == null ? target : new LinkTarget(target.place, converted(target.note));
    }

    @Override
    public byte[] resource(String path) throws IOException {
        return book.resource(path);
    }

    @Override
    public void prepare() throws IOException {
        book.prepare();
    }

    @Override
    public boolean isPrepared() {
        return book.isPrepared();
    }

    @Override
    public boolean isVertical() {
        return book.isVertical();
    }

    @Override
    public boolean isPlainText() {
        return book.isPlainText();
    }

    @Override
    public Book searchView() {
        return new VariantBook(book.searchView(), variants);
    }

    @Override
    public void close() throws IOException {
        book.close();
    }

    private StyledText converted(StyledText text) {
        return new StyledText(variants.convert(text.text()), text.spans());
    }

    private List<TocEntry> converted(List<TocEntry> entries) {
        List<TocEntry> shown = new ArrayList<TocEntry>(entries.size());
        for (TocEntry entry : entries) {
            shown.add(new TocEntry(variants.convert(entry.title), entry.depth, entry.place, entry.reference));
        }
        return shown;
    }
}
