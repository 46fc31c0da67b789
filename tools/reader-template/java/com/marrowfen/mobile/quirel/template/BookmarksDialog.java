package com.marrowfen.mobile.quirel.template;

import android.app.AlertDialog;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.reading.Bookmarks;
import java.util.List;

/** The open book's bookmarks: a tap goes to one, a long press offers to remove it, and one is added at the place shown. */
final class BookmarksDialog {
    private final BookScreen screen;
    private final ReaderHost host;
    private final String key;
    private final Bookmarks marks;

    BookmarksDialog(BookScreen screen) {
        this.screen = screen;
        this.host = screen.host;
        this.key = "marks:" + host.session().openEntry.folder;
        this.marks = Bookmarks.decode(host.preferences().getString(key, null));
    }

    void show() {
        final List<Bookmarks.Mark> list = marks.marks();
        CharSequence[] labels = new CharSequence[list.size()];
        for (int i = 0; i < labels.length; i++) {
            labels[i] = list.get(i).label;
        }
        AlertDialog.Builder builder = new AlertDialog.Builder(host.activity()).setTitle(host.words().bookmarks)
                .setNeutralButton(host.words().addBookmark, (shown, which) -> add())
                .setNegativeButton(host.words().close, null);
        if (labels.length == 0) {
            builder.setMessage(host.words().noBookmarks);
        } else {
            builder.setItems(labels, (shown, which) -> screen.goFromMenu(list.get(which).place));
        }
        final AlertDialog dialog = builder.create();
        dialog.show();
        host.dialogs().remember(dialog, DialogMemory.fixed(DialogMemory.BOOKMARKS));
        if (labels.length > 0) {
            dialog.getListView().setOnItemLongClickListener((parent, view, position, id) -> {
                dialog.dismiss();
                confirmRemoval(list.get(position));
                return true;
            });
        }
    }

    private void add() {
        Place at = screen.currentPlace();
        String label = screen.mode() == null ? "" : screen.mode().firstWords();
        marks.add(at, label.isEmpty() ? at.encode() : label);
        keep();
    }

    private void confirmRemoval(final Bookmarks.Mark mark) {
        new AlertDialog.Builder(host.activity()).setMessage(host.words().removeBookmark + "\n" + mark.label)
                .setPositiveButton(android.R.string.ok, (shown, which) -> {
                    marks.remove(mark.place);
                    keep();
                }).setNegativeButton(android.R.string.cancel, null).show();
    }

    private void keep() {
        host.preferences().edit().putString(key, marks.encode()).apply();
    }
}
