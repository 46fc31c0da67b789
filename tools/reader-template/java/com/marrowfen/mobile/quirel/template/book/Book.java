package com.marrowfen.mobile.quirel.template.book;

import java.io.Closeable;
import java.io.IOException;
import java.util.List;

/**
 * One book of the app as the reader pages through it: a row of sections (the files of a text
 * book, the spine documents of an EPUB), each read a slice at a time, and the book's contents.
 * Calls may read the package and take time: the reader makes them off the UI thread.
 */
public interface Book extends Closeable {
    int sectionCount();

    /**
     * The text of a section from start, at most maxChars characters; shorter (or empty) only at
     * the section's end.
     */
    StyledText slice(int section, long start, int maxChars) throws IOException;

    /** The section's length in characters. */
    long sectionLength(int section) throws IOException;

    /** The book's table of contents in reading order, the whole book indexed first if need be. */
    List<TocEntry> contents() throws IOException;

    /** The contents found so far, at once: all of them once {@link #isPrepared()}. */
    List<TocEntry> contentsSoFar() throws IOException;

    /** Where a link leads (a book path with an optional #fragment); null when nowhere in the book. */
    LinkTarget follow(String reference) throws IOException;

    /** An image or other file that the book's text names by book path; null when it is missing. */
    byte[] resource(String path) throws IOException;

    /** Work that can be done ahead (indexes, caches), so that later calls are quick. */
    void prepare() throws IOException;

    /** Whether {@link #prepare()} has nothing left to do. */
    boolean isPrepared();

    /** Whether the book asks to be set in vertical writing. */
    boolean isVertical();

    /** Whether the book is plain text, whose paragraphs the reader indents itself. */
    boolean isPlainText();

    /**
     * The book for a thread that reads it through (a search): its own caches where reading
     * through would evict the pages' or wait for them. Closing the book closes it too.
     */
    Book searchView();
}
