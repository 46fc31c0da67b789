package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.text.Editable;
import android.text.TextWatcher;
import android.widget.ArrayAdapter;
import android.widget.EditText;
import android.widget.LinearLayout;
import android.widget.ListView;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * The open book's contents, shown at once with the headings found so far; while the book is
 * still being indexed in the background the list grows every second, and says so.
 */
final class ContentsDialog {
    /** Where the reader goes when an entry is chosen. */
    interface Chosen {
        void go(TocEntry entry);
    }

    private static final long REFRESH_MS = 1000;

    private final Activity activity;
    private final ReaderSession session;
    private final UiText words;
    private final Place current;
    private final Chosen chosen;
    private final List<TocEntry> entries = new ArrayList<TocEntry>();
    /** The indexes in entries of the lines listed: those the filter lets through. */
    private List<Integer> shown = new ArrayList<Integer>();
    private EditText filter;
    private AlertDialog dialog;
    private ListView list;
    private ArrayAdapter<String> lines;
    private boolean open;
    private boolean placed;

    ContentsDialog(Activity activity, ReaderSession session, UiText words, Place current, Chosen chosen) {
        this.activity = activity;
        this.session = session;
        this.words = words;
        this.current = current;
        this.chosen = chosen;
    }

    AlertDialog show() {
        LinearLayout column = new LinearLayout(activity);
        column.setOrientation(LinearLayout.VERTICAL);
        filter = new EditText(activity);
        filter.setSingleLine(true);
        filter.setHint(words.filterContents);
        filter.setMinimumHeight(TouchTarget.minHeight(activity));
        filter.addTextChangedListener(new TextWatcher() {
            @Override
            public void beforeTextChanged(CharSequence text, int start, int count, int after) {
                // Only the text as changed matters.
            }

            @Override
            public void onTextChanged(CharSequence text, int start, int before, int count) {
                // As above.
            }

            @Override
            public void afterTextChanged(Editable text) {
                show(false);
            }
        });
        column.addView(filter);
        list = new ListView(activity);
        // Hundreds of chapters: a thumb to drag through them.
        list.setFastScrollEnabled(true);
        lines = new ArrayAdapter<String>(activity, android.R.layout.simple_list_item_1);
        list.setAdapter(lines);
        list.setOnItemClickListener((parent, view, position, id) -> {
            dialog.dismiss();
            chosen.go(entries.get(shown.get(position)));
        });
        column.addView(list, new LinearLayout.LayoutParams(LinearLayout.LayoutParams.MATCH_PARENT, 0, 1f));
        dialog = new AlertDialog.Builder(activity).setTitle(words.contents).setView(column)
                .setNegativeButton(words.close, null).create();
        dialog.setOnDismissListener(closed -> open = false);
        open = true;
        dialog.show();
        refresh();
        return dialog;
    }

    /** Reads the contents found so far on the page thread (never behind the indexing) and shows them. */
    private void refresh() {
        final Book book = session.openBook;
        if (book == null || !open) {
            return;
        }
        session.pages.execute(new Runnable() {
            @Override
            public void run() {
                List<TocEntry> found;
                boolean complete = book.isPrepared();
                try {
                    found = book.contentsSoFar();
                } catch (IOException unreadable) {
                    found = new ArrayList<TocEntry>();
                    complete = true;
                }
                final List<TocEntry> shown = found;
                final boolean done = complete;
                activity.runOnUiThread(new Runnable() {
                    @Override
                    public void run() {
                        if (open && session.openBook == book) {
                            update(shown, done);
                        }
                    }
                });
            }
        });
    }

    private void update(List<TocEntry> found, boolean complete) {
        entries.clear();
        entries.addAll(found);
        dialog.setTitle(complete ? words.contents : words.contents + "  \u00B7  " + words.indexing);
        show(!placed);
        if (!complete) {
            list.postDelayed(this::refresh, REFRESH_MS);
        }
    }

    /** Lists the entries the filter lets through, the current chapter marked (and, the first time, in sight). */
    private void show(boolean scrollToCurrent) {
        int here = TocEntry.indexAt(entries, current);
        shown = TocEntry.matching(entries, filter.getText().toString());
        List<String> titles = new ArrayList<String>();
        int hereShown = -1;
        for (int i = 0; i < shown.size(); i++) {
            titles.add(line(entries.get(shown.get(i)), shown.get(i) == here));
            hereShown = shown.get(i) == here ? i : hereShown;
        }
        lines.setNotifyOnChange(false);
        lines.clear();
        lines.addAll(titles);
        lines.notifyDataSetChanged();
        if (scrollToCurrent && hereShown > 0) {
            list.setSelection(hereShown);
            placed = true;
        }
    }

    private static String line(TocEntry entry, boolean current) {
        StringBuilder line = new StringBuilder(current ? "\u25B6 " : "    ");
        for (int d = 0; d < Math.min(entry.depth, 6); d++) {
            line.append("    ");
        }
        return line.append(entry.title).toString();
    }
}
