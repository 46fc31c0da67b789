package com.marrowfen.mobile.quirel.template;

import android.view.Gravity;
import android.widget.TextView;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.reading.ReadingProgress;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import java.util.Locale;

/** The line under the page: the book, its chapter, the page of the chapter, the share read and the minutes left. */
final class StatusLine {
    private static final String SEPARATOR = "  \u00B7  ";

    private final BookScreen screen;
    private TextView view;

    StatusLine(BookScreen screen) {
        this.screen = screen;
    }

    TextView newView(ReadingSettings.Theme theme) {
        ReaderHost host = screen.host;
        view = Widgets.text(host.activity(), "", 12, host.session().style.textColor(theme));
        view.setGravity(Gravity.CENTER_HORIZONTAL);
        view.setSingleLine(true);
        return view;
    }

    void clear() {
        view = null;
    }

    void update() {
        ReaderSession session = screen.host.session();
        Place place = screen.place();
        if (view == null || session.openEntry == null || place == null) {
            return;
        }
        StringBuilder line = new StringBuilder(session.openEntry.title).append(SEPARATOR).append(screen.chapterAt(place));
        String pageOfChapter = screen.mode() == null ? null : screen.mode().pageFigure(place);
        if (pageOfChapter != null) {
            line.append(SEPARATOR).append(pageOfChapter);
        }
        long[] lengths = screen.sectionLengths();
        if (lengths != null) {
            line.append(SEPARATOR).append(String.format(Locale.ROOT, "%.1f%%", 100 * ReadingProgress.fraction(lengths, place)));
            long minutes = screen.pace.minutesFor(ReadingProgress.charsToChapterEnd(lengths, screen.contents(), place));
            if (minutes > 0) {
                line.append(SEPARATOR).append(String.format(Locale.ROOT, screen.host.words().minutesLeft, minutes));
            }
        }
        view.setText(line);
    }
}
