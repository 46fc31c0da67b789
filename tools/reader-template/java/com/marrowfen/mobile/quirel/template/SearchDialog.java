package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.view.View;
import android.widget.AdapterView;
import android.widget.ArrayAdapter;
import android.widget.Button;
import android.widget.EditText;
import android.widget.LinearLayout;
import android.widget.ListView;
import android.widget.TextView;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * Search within the open book: a phrase, the places found listed with the words around them,
 * and a tap on one goes there. The search runs on the session's search thread and stops when the
 * dialog closes.
 */
final class SearchDialog {
    /** Where the reader goes when a result is chosen. */
    interface Chosen {
        void go(Place place);
    }

    private final Activity activity;
    private final ReaderSession session;
    private final UiText words;
    private final Chosen chosen;
    private volatile boolean closed;

    SearchDialog(Activity activity, ReaderSession session, UiText words, Chosen chosen) {
        this.activity = activity;
        this.session = session;
        this.words = words;
        this.chosen = chosen;
    }

    void show() {
        LinearLayout column = new LinearLayout(activity);
        column.setOrientation(LinearLayout.VERTICAL);
        LinearLayout row = new LinearLayout(activity);
        final EditText phrase = new EditText(activity);
        phrase.setSingleLine(true);
        phrase.setHint(words.search);
        phrase.setMinimumHeight(TouchTarget.minHeight(activity));
        row.addView(phrase, new LinearLayout.LayoutParams(0, LinearLayout.LayoutParams.WRAP_CONTENT, 1f));
        Button find = new Button(activity);
        find.setText(words.find);
        row.addView(find);
        column.addView(row);
        final TextView note = new TextView(activity);
        column.addView(note);
        final ListView results = new ListView(activity);
        column.addView(results, new LinearLayout.LayoutParams(LinearLayout.LayoutParams.MATCH_PARENT, 0, 1f));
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
                search(phrase.getText().toString(), note, results, dialog);
            }
        });
        dialog.show();
    }

    private void search(final String phrase, final TextView note, final ListView list, final AlertDialog dialog) {
        note.setText(words.searching);
        final Book book = session.openBook;
        session.searches.execute(new Runnable() {
            @Override
            public void run() {
                List<BookSearch.Result> found;
                try {
                    found = BookSearch.find(book, phrase.trim(), new BookSearch.Stop() {
                        @Override
                        public boolean requested() {
                            return closed;
                        }
                    });
                } catch (IOException unreadable) {
                    found = new ArrayList<BookSearch.Result>();
                }
                final List<BookSearch.Result> results = found;
                activity.runOnUiThread(new Runnable() {
                    @Override
                    public void run() {
                        if (!closed) {
                            show(results, note, list, dialog);
                        }
                    }
                });
            }
        });
    }

    private void show(final List<BookSearch.Result> results, TextView note, ListView list, final AlertDialog dialog) {
        note.setText(results.isEmpty() ? words.noResults : String.valueOf(results.size()));
        List<String> lines = new ArrayList<String>();
        for (BookSearch.Result result : results) {
            lines.add(result.excerpt);
        }
        list.setAdapter(new ArrayAdapter<String>(activity, android.R.layout.simple_list_item_1, lines));
        list.setOnItemClickListener(new AdapterView.OnItemClickListener() {
            @Override
            public void onItemClick(AdapterView<?> parent, View view, int position, long id) {
                dialog.dismiss();
                chosen.go(results.get(position).place);
            }
        });
    }
}
