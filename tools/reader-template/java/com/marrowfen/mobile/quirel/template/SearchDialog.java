package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.os.SystemClock;
import android.view.View;
import android.widget.ArrayAdapter;
import android.widget.Button;
import android.widget.EditText;
import android.widget.LinearLayout;
import android.widget.ListView;
import android.widget.TextView;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.reading.BookSearch;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * Search within the open book: a phrase, the places found listed with their chapter and the
 * words around them as they are found, the progress, and Cancel; a tap on one goes there. After
 * BookSearch.MAX_RESULTS results the count shows "300+" and More searches on for as many again:
 * nothing is left out unsaid. The search runs on the session's search thread over the book's
 * search view, so page turns never wait behind it, and stops when the dialog closes or a new
 * search starts.
 */
final class SearchDialog {
    /** Where the reader goes when a result is chosen. */
    interface Chosen {
        void go(Place place);
    }

    /** How often found results are handed to the list, at most. */
    private static final long SHOW_EVERY_MS = 250;

    private final Activity activity;
    private final ReaderSession session;
    private final UiText words;
    private final Chosen chosen;
    private final List<BookSearch.Result> results = new ArrayList<BookSearch.Result>();
    private volatile boolean closed;
    /** The search running now; an older one stops. */
    private volatile int running;
    private TextView note;
    private Button cancel;
    private Button more;
    private ArrayAdapter<String> lines;
    private EditText typed;
    /** The phrase searched for, and where its search goes on when More is asked for; null when it is done. */
    private String searched;
    private Place further;

    SearchDialog(Activity activity, ReaderSession session, UiText words, Chosen chosen) {
        this.activity = activity;
        this.session = session;
        this.words = words;
        this.chosen = chosen;
    }

    /** Opens the dialog, searching at once for a phrase that is not empty. */
    AlertDialog show(String initial) {
        LinearLayout column = new LinearLayout(activity);
        column.setOrientation(LinearLayout.VERTICAL);
        LinearLayout row = new LinearLayout(activity);
        typed = new EditText(activity);
        typed.setSingleLine(true);
        typed.setHint(words.search);
        typed.setMinimumHeight(TouchTarget.minHeight(activity));
        row.addView(typed, new LinearLayout.LayoutParams(0, LinearLayout.LayoutParams.WRAP_CONTENT, 1f));
        row.addView(Widgets.button(activity, words.find, view -> search(typed.getText().toString().trim())));
        cancel = Widgets.button(activity, words.cancel, view -> {
            running++;
            showCount(false);
        });
        cancel.setEnabled(false);
        row.addView(cancel);
        column.addView(row);
        LinearLayout status = new LinearLayout(activity);
        note = new TextView(activity);
        status.addView(note, new LinearLayout.LayoutParams(0, LinearLayout.LayoutParams.WRAP_CONTENT, 1f));
        more = Widgets.button(activity, words.more, view -> searchFrom(searched, further));
        more.setVisibility(View.GONE);
        status.addView(more);
        column.addView(status);
        ListView list = new ListView(activity);
        lines = new ArrayAdapter<String>(activity, android.R.layout.simple_list_item_1);
        list.setAdapter(lines);
        column.addView(list, new LinearLayout.LayoutParams(LinearLayout.LayoutParams.MATCH_PARENT, 0, 1f));
        final AlertDialog dialog = new AlertDialog.Builder(activity).setTitle(words.search).setView(column)
                .setNegativeButton(words.close, null).create();
        dialog.setOnDismissListener(shown -> closed = true);
        list.setOnItemClickListener((parent, view, position, id) -> {
            dialog.dismiss();
            chosen.go(results.get(position).place);
        });
        dialog.show();
        if (!initial.isEmpty()) {
            typed.setText(initial);
            search(initial);
        }
        return dialog;
    }

    /** The phrase as typed, to search again when the dialog opens anew after a rotation. */
    String phrase() {
        return typed.getText().toString().trim();
    }

    private void search(String phrase) {
        if (session.openBook == null || phrase.isEmpty()) {
            return;
        }
        results.clear();
        lines.clear();
        searchFrom(phrase, new Place(0, 0));
    }

    /** Searches on from a place, adding to the results listed. */
    private void searchFrom(final String phrase, final Place from) {
        final Book book = session.openBook;
        if (book == null) {
            return;
        }
        final int search = ++running;
        final int before = results.size();
        searched = phrase;
        further = null;
        note.setText(words.searching);
        cancel.setEnabled(true);
        more.setVisibility(View.GONE);
        final Book view = book.searchView();
        session.searches.execute(new Runnable() {
            private final List<BookSearch.Result> batch = new ArrayList<BookSearch.Result>();
            private long shownAt = SystemClock.uptimeMillis();
            private int handedCount;
            @Override
            public void run() {
                Place next = null;
                try {
                    // Either Chinese form of the phrase finds either form in the book.
                    next = BookSearch.find(view, phrase, session.variants(ChineseVariants.TO_SIMPLIFIED), from,
                            BookSearch.MAX_RESULTS, () -> closed || running != search, new BookSearch.Found() {
                                @Override
                                public void result(BookSearch.Result result) {
                                    batch.add(result);
                                }

                                @Override
                                public void searched(int section, int sections, long chars) {
                                    if (SystemClock.uptimeMillis() - shownAt >= SHOW_EVERY_MS) {
                                        shownAt = SystemClock.uptimeMillis();
                                        hand(search, words.searching + " " + (section + 1) + "/" + sections + " \u00B7 "
                                                + (before + handedCount + batch.size()), false, null);
                                    }
                                }
                            });
                } catch (IOException unreadable) {
                    // What was found before the book failed to read is still shown.
                } catch (RuntimeException broken) {
                    // As for a book that cannot be read: the search ends, the app goes on.
                }
                hand(search, null, true, next);
            }

            /** Hands the batch found so far to the list on the UI thread, with a progress line. */
            private void hand(final int search, final String progress, final boolean last, final Place next) {
                final List<String> labels = new ArrayList<String>();
                // The chapters known so far (a text book's are found as it is indexed) name the results.
                List<TocEntry> contents = contentsSoFar(book);
                for (BookSearch.Result result : batch) {
                    int chapter = contents == null ? -1 : TocEntry.indexAt(contents, result.place);
                    labels.add(chapter < 0 ? result.excerpt : contents.get(chapter).title + "\n" + result.excerpt);
                }
                final List<BookSearch.Result> handed = new ArrayList<BookSearch.Result>(batch);
                handedCount += handed.size();
                batch.clear();
                activity.runOnUiThread(() -> {
                    if (closed || running != search) {
                        return;
                    }
                    results.addAll(handed);
                    lines.addAll(labels);
                    if (last) {
                        further = next;
                        showCount(true);
                    } else {
                        note.setText(progress);
                    }
                });
            }
        });
    }

    private static List<TocEntry> contentsSoFar(Book book) {
        try {
            return book.contentsSoFar();
        } catch (IOException unreadable) {
            return null;
        }
    }

    /** The count found: "300+" with More when the search stopped at its share, or was cancelled. */
    private void showCount(boolean done) {
        cancel.setEnabled(false);
        boolean unfinished = !done || further != null;
        note.setText(results.isEmpty() && !unfinished ? words.noResults : results.size() + (unfinished ? "+" : ""));
        more.setVisibility(further != null ? View.VISIBLE : View.GONE);
    }
}
