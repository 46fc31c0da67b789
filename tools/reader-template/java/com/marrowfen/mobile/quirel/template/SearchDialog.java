package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.os.SystemClock;
import android.view.View;
import android.widget.AdapterView;
import android.widget.ArrayAdapter;
import android.widget.Button;
import android.widget.EditText;
import android.widget.LinearLayout;
import android.widget.ListView;
import android.widget.TextView;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.reading.BookSearch;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * Search within the open book: a phrase, the places found listed with the words around them as
 * they are found, the progress, and Cancel; a tap on one goes there. The search runs on the
 * session's search thread over the book's search view, so page turns never wait behind it, and
 * stops when the dialog closes or a new search starts.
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
    private ArrayAdapter<String> lines;
    private EditText typed;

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
        Button find = new Button(activity);
        find.setText(words.find);
        row.addView(find);
        cancel = new Button(activity);
        cancel.setText(words.cancel);
        cancel.setEnabled(false);
        row.addView(cancel);
        column.addView(row);
        note = new TextView(activity);
        column.addView(note);
        ListView list = new ListView(activity);
        lines = new ArrayAdapter<String>(activity, android.R.layout.simple_list_item_1);
        list.setAdapter(lines);
        column.addView(list, new LinearLayout.LayoutParams(LinearLayout.LayoutParams.MATCH_PARENT, 0, 1f));
        final AlertDialog dialog = new AlertDialog.Builder(activity).setTitle(words.search).setView(column)
                .setNegativeButton(words.close, null).create();
        dialog.setOnDismissListener(new DialogInterface.OnDismissListener() {
            @Override
            public void onDismiss(DialogInterface shown) {
                closed = true;
            }
        });
        find.setOnClickListener(new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                search(typed.getText().toString().trim());
            }
        });
        cancel.setOnClickListener(new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                running++;
                cancel.setEnabled(false);
                note.setText(String.valueOf(results.size()));
            }
        });
        list.setOnItemClickListener(new AdapterView.OnItemClickListener() {
            @Override
            public void onItemClick(AdapterView<?> parent, View view, int position, long id) {
                dialog.dismiss();
                chosen.go(results.get(position).place);
            }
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

    private void search(final String phrase) {
        final Book book = session.openBook;
        if (book == null || phrase.isEmpty()) {
            return;
        }
        final int search = ++running;
        results.clear();
        lines.clear();
        note.setText(words.searching);
        cancel.setEnabled(true);
        final Book view = book.searchView();
        session.searches.execute(new Runnable() {
            private final List<BookSearch.Result> batch = new ArrayList<BookSearch.Result>();
            private long shownAt = SystemClock.uptimeMillis();
            private int handedCount;

            @Override
            public void run() {
                final BookSearch.Stop stop = new BookSearch.Stop() {
                    @Override
                    public boolean requested() {
                        return closed || running != search;
                    }
                };
                try {
                    // Either Chinese form of the phrase finds either form in the book.
                    BookSearch.find(view, phrase, session.variants(ChineseVariants.TO_SIMPLIFIED), stop, new BookSearch.Found() {
                        @Override
                        public void result(BookSearch.Result result) {
                            batch.add(result);
                        }

                        @Override
                        public void searched(int section, int sections, long chars) {
                            if (SystemClock.uptimeMillis() - shownAt >= SHOW_EVERY_MS) {
                                shownAt = SystemClock.uptimeMillis();
                                hand(search, words.searching + " " + (section + 1) + "/" + sections + " \u00B7 "
                                        + (handedCount + batch.size()), false);
                            }
                        }
                    });
                } catch (IOException unreadable) {
                    // What was found before the book failed to read is still shown.
                } catch (RuntimeException broken) {
                    // As for a book that cannot be read: the search ends, the app goes on.
                }
                hand(search, null, true);
            }

            /** Hands the batch found so far to the list on the UI thread, with a progress line. */
            private void hand(final int search, final String progress, final boolean last) {
                final List<BookSearch.Result> handed = new ArrayList<BookSearch.Result>(batch);
                handedCount += handed.size();
                batch.clear();
                activity.runOnUiThread(new Runnable() {
                    @Override
                    public void run() {
                        if (closed || running != search) {
                            return;
                        }
                        for (BookSearch.Result result : handed) {
                            results.add(result);
                            lines.add(result.excerpt);
                        }
                        if (last) {
                            cancel.setEnabled(false);
                            note.setText(results.isEmpty() ? words.noResults : String.valueOf(results.size()));
                        } else {
                            note.setText(progress);
                        }
                    }
                });
            }
        });
    }
}
