package com.marrowfen.mobile.quirel.template;

import android.widget.Toast;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.reading.Highlights;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;
import java.io.IOException;
import java.util.List;

/**
 * The text selected and what is done with it (search, highlight, a note, copy, share), and the
 * open book's highlights and notes: loaded and found in its text off the UI thread, kept on
 * every change, listed in their own dialog.
 */
final class SelectionMarks {
    private final BookScreen screen;
    private final ReaderHost host;
    private final SelectionActions actions;
    /** The open book's highlights once checked against its text; null until then. */
    private Highlights highlights;
    /** The text last selected, where it starts and the words before it, for the action chosen on it. */
    private Place selectedPlace;
    private String selectedQuote;
    private String selectedBefore;

    SelectionMarks(BookScreen screen) {
        this.screen = screen;
        this.host = screen.host;
        this.actions = new SelectionActions(host.activity(), host.words());
    }

    private static String highlightsKey(String folder) {
        return "highlights:" + folder;
    }

    /** The open book's highlights; null while they are loaded. */
    Highlights highlights() {
        return highlights;
    }

    /** Another book opens: its highlights are loaded anew. */
    void forget() {
        highlights = null;
    }

    /**
     * Reads the book's highlights and finds their words in its text (an update of the app may
     * have moved them), then paints them on the page shown. Those loaded already stay.
     */
    void load(Shelf.Entry entry, final Book book) {
        if (highlights != null) {
            return;
        }
        final ReaderSession session = host.session();
        final String kept = host.preferences().getString(highlightsKey(entry.folder), null);
        session.background.execute(() -> {
            final Highlights loaded = Highlights.decode(kept);
            try {
                loaded.anchor(book.searchView(), session.variants(ChineseVariants.TO_SIMPLIFIED));
            } catch (IOException unreadable) {
                // Those not checked yet are shown where they were kept.
            } catch (RuntimeException unreadable) {
                // As above.
            }
            host.onUi(() -> {
                if (session.openBook == book) {
                    highlights = loaded;
                    paint();
                    host.dialogs().reopen(screen);
                }
            });
        });
    }

    private void keep() {
        host.preferences().edit().putString(highlightsKey(host.session().openEntry.folder), highlights.encode()).apply();
        paint();
    }

    private void paint() {
        if (screen.mode() != null) {
            screen.mode().paintMarks();
        }
    }

    /** Offers the actions on [from, to) of a text shown, which starts at a place of the book, in a panel away from it. */
    void selected(String shown, int from, int to, Place at, boolean low) {
        selectedPlace = at;
        selectedQuote = shown.substring(from, to);
        selectedBefore = shown.substring(Math.max(0, from - Highlights.CONTEXT), from);
        String text = selectedQuote.replace(String.valueOf(StyledText.OBJECT), "");
        actions.show(text, new SelectionActions.Reader() {
            @Override
            public void search(String phrase) {
                screen.menu.showSearch(phrase);
            }

            @Override
            public void highlight(Highlights.Colour colour) {
                Highlights.Highlight chosen = selectedHighlight(colour);
                if (chosen != null) {
                    highlights.add(chosen);
                    keep();
                }
            }

            @Override
            public void writeNote() {
                Highlights.Highlight chosen = selectedHighlight(Highlights.Colour.YELLOW);
                if (chosen != null) {
                    editNote(chosen);
                }
            }

            @Override
            public void done() {
                if (screen.mode() != null) {
                    screen.mode().clearSelection();
                }
            }
        }, low);
    }

    /** A highlight of the text selected last; null while the book's highlights are not loaded. */
    private Highlights.Highlight selectedHighlight(Highlights.Colour colour) {
        if (highlights == null || selectedPlace == null || host.session().openBook == null) {
            Toast.makeText(host.activity(), host.words().indexing, Toast.LENGTH_SHORT).show();
            return null;
        }
        return new Highlights.Highlight(selectedPlace, selectedQuote, selectedBefore, colour, "", true);
    }

    /** The note editor for a highlight, kept or new, starting from a draft of it. */
    private void editNote(Highlights.Highlight draft) {
        final HighlightsDialog.Editor editor = new HighlightsDialog(host.activity(), host.words(), actions).edit(highlights,
                highlights.keptOr(draft), draft, reader());
        host.dialogs().remember(editor.dialog, () -> DialogMemory.NOTE + "\t" + editor.draft());
    }

    void showHighlights() {
        if (highlights == null) {
            Toast.makeText(host.activity(), host.words().indexing, Toast.LENGTH_SHORT).show();
            return;
        }
        host.dialogs().remember(new HighlightsDialog(host.activity(), host.words(), actions).show(
                host.session().openEntry.title, highlights, screen.contents(), reader()),
                DialogMemory.fixed(DialogMemory.HIGHLIGHTS));
    }

    private HighlightsDialog.Reader reader() {
        return new HighlightsDialog.Reader() {
            @Override
            public void go(Place place) {
                screen.goFromMenu(place);
            }

            @Override
            public void edit(Highlights.Highlight highlight) {
                editNote(highlight);
            }

            @Override
            public void changed() {
                keep();
            }
        };
    }

    /** The highlights' dialog and a note's editor open again once the highlights are loaded. */
    boolean reopen(String kind, String content) {
        if (highlights == null || !(kind.equals(DialogMemory.HIGHLIGHTS) || kind.equals(DialogMemory.NOTE))) {
            return false;
        }
        List<Highlights.Highlight> draft = Highlights.decode(content).all();
        if (kind.equals(DialogMemory.HIGHLIGHTS)) {
            showHighlights();
        } else if (!draft.isEmpty()) {
            editNote(draft.get(0));
        }
        return true;
    }

    void dismiss() {
        actions.dismiss();
    }
}
