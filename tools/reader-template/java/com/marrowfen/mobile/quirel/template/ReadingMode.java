package com.marrowfen.mobile.quirel.template;

import android.view.View;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.typeset.SpokenSentences;

/** How the open book is shown: a page (or a spread) at a time, or as one scrolling text. */
interface ReadingMode {
    /** The view that shows the book, built anew for each screen. */
    View newView(int padding);

    /** The screen is shown: the book appears from this place once the view is laid out. */
    void start(Place at);

    void showPlace(Place at);

    /** The place shown now, or the kept one while nothing is shown yet. */
    Place currentPlace(Place kept);

    /** Paints the highlights and the sentence read aloud anew. */
    void paintMarks();

    void clearSelection();

    /** The first words shown, as a bookmark's label. */
    String firstWords();

    /** Turns a page (or a spread) forward or back; scrolling has no pages to turn. */
    void turn(boolean forward);

    /** The voice reads a new sentence: the text shown follows it. */
    void followSpeaking(SpokenSentences.Sentence sentence);

    /** The page's figure in its chapter ("3 / 12") once counted; null otherwise. */
    String pageFigure(Place at);

    /** The screen goes: work for it stops. */
    void clear();
}
