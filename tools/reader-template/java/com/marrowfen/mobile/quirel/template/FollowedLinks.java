package com.marrowfen.mobile.quirel.template;

import android.app.AlertDialog;
import android.text.method.LinkMovementMethod;
import android.util.TypedValue;
import android.widget.ScrollView;
import android.widget.TextView;
import android.widget.Toast;
import com.marrowfen.mobile.quirel.template.book.LinkTarget;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import java.util.ArrayDeque;
import java.util.Deque;

/** Links and notes: a link goes to its place (back returns), a note shows in a pop-up over the page. */
final class FollowedLinks {
    private final BookScreen screen;
    /** The places links were followed from, the latest first. */
    private final Deque<Place> returns = new ArrayDeque<Place>();

    FollowedLinks(BookScreen screen) {
        this.screen = screen;
    }

    void follow(final String reference, final boolean note) {
        final ReaderHost host = screen.host;
        final Place from = screen.currentPlace();
        host.onWorker(host.session().pages, () -> {
            final LinkTarget target = host.session().openBook.follow(reference);
            return () -> {
                if (target == null) {
                    Toast.makeText(host.activity(), host.words().linkLeadsOut, Toast.LENGTH_SHORT).show();
                } else if ((note || target.place == null) && target.note != null) {
                    showNote(target, from);
                } else if (target.place != null) {
                    go(from, target.place);
                }
            };
        });
    }

    private void go(Place from, Place to) {
        returns.push(from);
        screen.showPlace(to);
    }

    private void showNote(final LinkTarget target, final Place from) {
        ReaderHost host = screen.host;
        // The dialog's own theme gives the note its colours.
        TextView text = new TextView(host.activity());
        text.setTextSize(TypedValue.COMPLEX_UNIT_SP, host.settings().fontSp);
        int padding = host.dp(Widgets.PAGE_PADDING_DP);
        text.setText(PageSpans.of(target.note, null, this::follow, host.session().style.linkColor(ReadingSettings.Theme.SEPIA),
                padding));
        text.setMovementMethod(LinkMovementMethod.getInstance());
        text.setPadding(padding, padding, padding, padding);
        ScrollView scroll = new ScrollView(host.activity());
        scroll.addView(text);
        AlertDialog.Builder dialog = new AlertDialog.Builder(host.activity()).setView(scroll)
                .setPositiveButton(host.words().close, null);
        if (target.place != null) {
            dialog.setNeutralButton(host.words().goThere, (shown, which) -> go(from, target.place));
        }
        dialog.show();
    }

    /** Returns to where the last link was followed from; false when none was. */
    boolean back() {
        if (returns.isEmpty()) {
            return false;
        }
        screen.showPlace(returns.pop());
        return true;
    }

    /** The reader chose a place of their own: the way back by links is gone. */
    void forget() {
        returns.clear();
    }

    /** The places to return to, as the saved state keeps them. */
    String encode() {
        StringBuilder links = new StringBuilder();
        for (Place back : returns) {
            links.append(links.length() == 0 ? "" : ",").append(back.encode());
        }
        return links.toString();
    }

    void restore(String kept) {
        if (kept != null && !kept.isEmpty()) {
            for (String place : kept.split(",")) {
                returns.addLast(Place.decode(place));
            }
        }
    }
}
