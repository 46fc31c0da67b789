package com.marrowfen.mobile.quirel.template;

import android.view.Gravity;
import android.view.View;
import android.view.ViewGroup;
import android.widget.FrameLayout;
import android.widget.LinearLayout;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.reading.ReadingPace;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;
import com.marrowfen.mobile.quirel.template.variants.VariantBook;
import java.io.IOException;
import java.util.List;

/**
 * The open book's screen: the book shown in its reading mode with the status line under it and
 * the menu bar over it. It opens the book, keeps the place on every page turn, and hands the
 * menu, the selection and marks, reading aloud and links to rooms of their own.
 */
final class BookScreen implements DialogMemory.Reopener {
    static final String LAST_BOOK = "last_book";
    /** The book being opened until its first page shows: one that never showed is not reopened at start. */
    static final String OPENING = "opening";
    static final String PACE = "pace";

    final ReaderHost host;
    final MenuBar menu;
    final SelectionMarks marks;
    final AloudControl aloud;
    final FollowedLinks links;
    private final StatusLine status;
    ReadingPace pace;
    /** The place shown, or to show once the screen is laid out. */
    private Place place;
    /** The open book's contents once known, for naming the chapter read. */
    private List<TocEntry> contents;
    /** The open book's section lengths once indexed, for the share read and the time left. */
    private long[] sectionLengths;
    /** How the book is shown now; null while the shelf shows. */
    private ReadingMode mode;
    private int opening;
    /** Whether the open book has shown a page, and so may open again at the next start. */
    private boolean shownOnce;

    BookScreen(ReaderHost host) {
        this.host = host;
        this.menu = new MenuBar(this);
        this.marks = new SelectionMarks(this);
        this.aloud = new AloudControl(this);
        this.links = new FollowedLinks(this);
        this.status = new StatusLine(this);
    }

    static String placeKey(String folder) {
        return "place:" + folder;
    }

    /** Opens a book off the UI thread (reopening it if open already), then shows it from a place. */
    void open(final Shelf.Entry entry, final Place at) {
        final ReaderSession session = host.session();
        final int asked = ++opening;
        host.onWorker(session.pages, () -> {
            final Book book;
            boolean reopened = session.openEntry == entry && session.openBook != null;
            try {
                if (!reopened) {
                    // Written at once (this is no UI thread) so that a crash while opening is remembered.
                    host.preferences().edit().putString(OPENING, entry.folder).commit();
                }
                book = reopened ? session.openBook
                        : VariantBook.of(session.shelf.open(entry, session.cacheFolder), shownForm());
            } catch (IOException e) {
                return cannotOpen(e);
            } catch (RuntimeException e) {
                return cannotOpen(new IOException(e.toString()));
            } catch (OutOfMemoryError e) {
                return cannotOpen(new IOException(host.words().outOfMemory));
            }
            return () -> {
                if (asked != opening) {
                    return;
                }
                if (session.openBook != book) {
                    session.closeBook();
                    contents = null;
                    shownOnce = false;
                    marks.forget();
                    sectionLengths = null;
                }
                session.openEntry = entry;
                session.openBook = book;
                marks.load(entry, book);
                prepareInBackground(book);
                show(at);
            };
        });
    }

    /** A book that cannot be opened is reported, and the book list shown in its place. */
    private Runnable cannotOpen(final IOException e) {
        return () -> {
            host.report(e);
            host.preferences().edit().remove(LAST_BOOK).remove(OPENING).apply();
            if (host.session().openBook == null) {
                host.showShelf();
            }
        };
    }

    /** Indexes the book ahead, then names the current chapter in the status line. */
    private void prepareInBackground(final Book book) {
        host.session().background.execute(() -> {
            try {
                book.prepare();
                final List<TocEntry> found = book.contents();
                final long[] lengths = new long[book.sectionCount()];
                for (int i = 0; i < lengths.length; i++) {
                    lengths[i] = book.sectionLength(i);
                }
                host.onUi(() -> {
                    if (host.session().openBook == book) {
                        contents = found;
                        sectionLengths = lengths;
                        status.update();
                        host.dialogs().reopen(this);
                    }
                });
            } catch (IOException unreadable) {
                // Pages are still read as far as the book allows.
            } catch (RuntimeException unreadable) {
                // As above: a broken part of the book costs only its contents.
            } catch (OutOfMemoryError tooBig) {
                // As above; the memory held while indexing is free again.
            }
        });
    }

    /** Builds the screen anew (a change of settings or colours) and shows the book from a place. */
    void show(Place at) {
        host.newScreen();
        host.wantBack(true);
        place = at;
        ReadingSettings.Theme theme = host.theme();
        mode = host.settings().paged ? new PagedReading(this) : new ScrollReading(this);
        FrameLayout screen = new FrameLayout(host.activity());
        LinearLayout column = new LinearLayout(host.activity());
        column.setOrientation(LinearLayout.VERTICAL);
        View body = mode.newView(host.dp(Widgets.PAGE_PADDING_DP));
        column.addView(body, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, 0, 1f));
        column.addView(status.newView(theme));
        screen.addView(column);
        screen.addView(menu.newView(theme), new FrameLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT,
                ViewGroup.LayoutParams.WRAP_CONTENT, Gravity.TOP));
        host.showScreen(screen, theme);
        aloud.attach();
        host.dialogs().reopen(this);
        mode.start(place);
    }

    /** Whether the book is shown now (rather than the list). */
    boolean showing() {
        return mode != null;
    }

    /** The screen goes: the next one is built anew. */
    void clear() {
        if (mode != null) {
            mode.clear();
        }
        mode = null;
        menu.clear();
        status.clear();
    }

    /** Shows the screen anew, in the colours now wanted. */
    void showAgain() {
        keepPlace();
        show(place);
    }

    /** Goes back: the menu closes, a link followed returns, or the book closes. False when nothing is left. */
    boolean back() {
        if (menu.close()) {
            return true;
        }
        if (links.back()) {
            return true;
        }
        if (host.session().openBook == null) {
            return false;
        }
        keepPlace();
        host.preferences().edit().remove(LAST_BOOK).apply();
        host.session().closeBook();
        host.showShelf();
        return true;
    }

    void turn(boolean forward) {
        if (mode != null) {
            mode.turn(forward);
        }
    }

    void showPlace(Place at) {
        if (mode != null) {
            mode.showPlace(at);
        } else {
            place = at;
        }
    }

    /** Leaves the menu and any links followed, and shows a place the reader chose. */
    void goFromMenu(Place target) {
        menu.close();
        links.forget();
        showPlace(target);
    }

    /** The place shown now: in scrolling mode, the first line in sight. */
    Place currentPlace() {
        return mode == null ? place : mode.currentPlace(place);
    }

    /** A place of the open book is on screen: keeps it, and the book as the one to reopen. */
    void shown(Place at) {
        place = at;
        keepPlace();
        ReaderSession session = host.session();
        if (!shownOnce && session.openEntry != null) {
            shownOnce = true;
            host.preferences().edit().remove(OPENING).putString(LAST_BOOK, session.openEntry.folder).apply();
        }
        status.update();
    }

    void keepPlace() {
        ReaderSession session = host.session();
        if (session == null || session.openEntry == null || place == null) {
            return;
        }
        place = currentPlace();
        host.preferences().edit().putString(placeKey(session.openEntry.folder), place.encode()).apply();
    }

    /** The place as the saved state keeps it; null while no book shows. */
    Place keptPlace() {
        return host.session().openEntry != null && place != null ? currentPlace() : null;
    }

    ReadingMode mode() {
        return mode;
    }

    /** The place shown, or to show once the screen is laid out. */
    Place place() {
        return place;
    }

    /** The place to show once the screen is laid out: nothing shows yet. */
    void moveTo(Place at) {
        place = at;
    }

    List<TocEntry> contents() {
        return contents;
    }

    long[] sectionLengths() {
        return sectionLengths;
    }

    /** The status line's figures depend on the page counted: it is written anew. */
    void updateStatus() {
        status.update();
    }

    /** The chapter's title at a place, as the status line names it. */
    String chapterAt(Place at) {
        int entry = contents == null ? -1 : TocEntry.indexAt(contents, at);
        return entry >= 0 ? contents.get(entry).title : (at.section + 1) + " / " + host.session().openBook.sectionCount();
    }

    /** The variant table of the Chinese form chosen; null for the book's own form. Reads the package. */
    ChineseVariants shownForm() throws IOException {
        ReadingSettings settings = host.settings();
        return settings.form.table == null ? null : host.session().variants(settings.form.table);
    }

    @Override
    public boolean reopen(String kind, String content) {
        if (mode == null) {
            // The book it belonged to is no longer open.
            return true;
        }
        return menu.reopen(kind, content) || marks.reopen(kind, content);
    }
}
