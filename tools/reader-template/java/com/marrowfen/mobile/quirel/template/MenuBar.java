package com.marrowfen.mobile.quirel.template;

import android.view.View;
import android.widget.HorizontalScrollView;
import android.widget.LinearLayout;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.LinkTarget;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import com.marrowfen.mobile.quirel.template.variants.VariantBook;

/** The bar over the page that a tap in its middle shows, and the dialogs it opens. */
final class MenuBar {
    /** The reader's settings, as the preferences keep them. */
    static final String SETTINGS_KEY = "settings";

    private final BookScreen screen;
    private final ReaderHost host;
    private LinearLayout bar;

    MenuBar(BookScreen screen) {
        this.screen = screen;
        this.host = screen.host;
    }

    /** The bar, hidden until asked for; it scrolls sideways where its buttons do not fit. */
    View newView(ReadingSettings.Theme theme) {
        UiText words = host.words();
        bar = new LinearLayout(host.activity());
        bar.setOrientation(LinearLayout.HORIZONTAL);
        bar.setBackground(host.session().style.pageBackground(host.activity().getResources(), theme));
        bar.addView(Widgets.button(host.activity(), words.books, view -> {
            screen.links.forget();
            close();
            screen.back();
        }));
        bar.addView(Widgets.button(host.activity(), words.contents, view -> showContents()));
        bar.addView(Widgets.button(host.activity(), words.bookmarks, view -> showBookmarks()));
        bar.addView(Widgets.button(host.activity(), words.search, view -> showSearch("")));
        bar.addView(Widgets.button(host.activity(), words.readAloud, view -> {
            close();
            screen.aloud.start();
        }));
        bar.addView(Widgets.button(host.activity(), words.progress, view -> showProgress()));
        bar.addView(Widgets.button(host.activity(), words.highlights, view -> screen.marks.showHighlights()));
        bar.addView(Widgets.button(host.activity(), words.settings, view -> showSettings()));
        bar.setVisibility(View.GONE);
        HorizontalScrollView scroll = new HorizontalScrollView(host.activity());
        scroll.addView(bar);
        return scroll;
    }

    void clear() {
        bar = null;
    }

    void toggle() {
        if (bar != null) {
            bar.setVisibility(bar.getVisibility() == View.VISIBLE ? View.GONE : View.VISIBLE);
        }
    }

    /** Hides the bar; false when it was not shown. */
    boolean close() {
        if (bar == null || bar.getVisibility() != View.VISIBLE) {
            return false;
        }
        bar.setVisibility(View.GONE);
        return true;
    }

    private void showContents() {
        host.dialogs().remember(new ContentsDialog(host.activity(), host.session(), host.words(), screen.currentPlace(),
                this::goToEntry).show(), DialogMemory.fixed(DialogMemory.CONTENTS));
    }

    private void goToEntry(final TocEntry entry) {
        if (entry.reference == null) {
            screen.goFromMenu(entry.place);
            return;
        }
        host.onWorker(host.session().pages, () -> {
            final LinkTarget target = host.session().openBook.follow(entry.reference);
            return () -> screen.goFromMenu(target != null && target.place != null ? target.place : entry.place);
        });
    }

    private void showBookmarks() {
        new BookmarksDialog(screen).show();
    }

    void showSearch(String phrase) {
        final SearchDialog search = new SearchDialog(host.activity(), host.session(), host.words(), screen::goFromMenu);
        host.dialogs().remember(search.show(phrase), () -> DialogMemory.SEARCH + "\t" + search.phrase());
    }

    private void showProgress() {
        new ProgressDialog(screen).show();
    }

    private void showSettings() {
        host.dialogs().remember(new SettingsDialog(host.activity(), host.settings(), host.words(), () -> {
            host.preferences().edit().putString(SETTINGS_KEY, host.settings().encode()).apply();
            screen.keepPlace();
            // The Chinese form may have changed: its table is read on the page thread.
            host.onWorker(host.session().pages, () -> {
                final Book shown = VariantBook.of(host.session().openBook, screen.shownForm());
                return () -> {
                    if (host.session().openBook != null) {
                        host.session().openBook = shown;
                        screen.show(screen.place());
                    }
                };
            });
        }).show(), DialogMemory.fixed(DialogMemory.SETTINGS));
    }

    /** The menu's dialogs open again as the screen shows; the progress slider once the book is indexed. */
    boolean reopen(String kind, String content) {
        if (kind.equals(DialogMemory.CONTENTS)) {
            showContents();
        } else if (kind.equals(DialogMemory.BOOKMARKS)) {
            showBookmarks();
        } else if (kind.equals(DialogMemory.SETTINGS)) {
            showSettings();
        } else if (kind.equals(DialogMemory.SEARCH)) {
            showSearch(content);
        } else if (kind.equals(DialogMemory.PROGRESS) && screen.sectionLengths() != null) {
            showProgress();
        } else {
            return false;
        }
        return true;
    }
}
