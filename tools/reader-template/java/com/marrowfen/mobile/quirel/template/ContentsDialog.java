package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.view.View;
import android.widget.AdapterView;
import android.widget.ArrayAdapter;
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
        list = new ListView(activity);
        lines = new ArrayAdapter<String>(activity, android.R.layout.simple_list_item_1);
        list.setAdapter(lines);
        list.setOnItemClickListener(new AdapterView.OnItemClickListener() {
            @Override
            public void onItemClick(AdapterView<?> parent, View view, int position, long id) {
                dialog.dismiss();
                chosen.go(entries.get(position));
            }
        });
        dialog = new AlertDialog.Builder(activity).setTitle(words.contents).setView(list)
                .setNegativeButton(words.close, null).create();
        dialog.setOnDismissListener(new DialogInterface.OnDismissListener() {
            @Override
            public void onDismiss(DialogInterface shown) {
                open = false;
            }
        });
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
        int here = TocEntry.indexAt(entries, current);
        List<String> titles = new ArrayList<String>();
        for (int i = 0; i < entries.size(); i++) {
            titles.add(line(entries.get(i), i == here));
        }
        lines.setNotifyOnChange(false);
        lines.clear();
        lines.addAll(titles);
        lines.notifyDataSetChanged();
        dialog.setTitle(complete ? words.contents : words.contents + "  \u00B7  " + words.indexing);
        if (!placed && here > 0) {
            list.setSelection(here);
            placed = true;
        }
        if (!complete) {
            list.postDelayed(new Runnable() {
                @Override
                public void run() {
                    refresh();
                }
            }, REFRESH_MS);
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
