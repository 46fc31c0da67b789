package com.marrowfen.mobile.quirel.template;

import java.io.IOException;
import java.util.List;

/** One book of the app, read chapter by chapter. */
interface Book {
    List<String> chapterTitles();

    /** The chapter's text: HTML when {@link #isMarkup()}, plain text otherwise. */
    String chapterText(int index) throws IOException;

    boolean isMarkup();
}
