package com.marrowfen.mobile.quirel.template;

import android.app.AlertDialog;
import android.content.Intent;
import android.graphics.Bitmap;
import android.net.Uri;
import android.util.TypedValue;
import android.view.Gravity;
import android.view.View;
import android.view.ViewGroup;
import android.widget.ArrayAdapter;
import android.widget.ImageView;
import android.widget.LinearLayout;
import android.widget.ListView;
import android.widget.ScrollView;
import android.widget.TextView;
import android.widget.Toast;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import java.util.ArrayList;
import java.util.List;

/** The list of the app's books under the cover, and the app's About box. */
final class ShelfScreen implements DialogMemory.Reopener {
    /** Opens a book of the list. */
    interface Opener {
        void open(Shelf.Entry entry);
    }

    private final ReaderHost host;
    private final Opener opener;

    ShelfScreen(ReaderHost host, Opener opener) {
        this.host = host;
        this.opener = opener;
    }

    void show() {
        host.newScreen();
        host.wantBack(false);
        ReadingSettings.Theme theme = host.theme();
        ReaderSession session = host.session();
        LinearLayout page = new LinearLayout(host.activity());
        page.setOrientation(LinearLayout.VERTICAL);
        Bitmap cover = session.style.cover();
        if (cover != null) {
            ImageView image = new ImageView(host.activity());
            image.setImageBitmap(cover);
            image.setAdjustViewBounds(true);
            image.setMaxHeight(host.activity().getResources().getDisplayMetrics().heightPixels / 3);
            page.addView(image, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, ViewGroup.LayoutParams.WRAP_CONTENT));
        }
        final List<Shelf.Entry> entries = session.shelf.entries();
        List<String> lines = new ArrayList<String>();
        for (Shelf.Entry entry : entries) {
            lines.add(describe(entry));
        }
        final int textColor = session.style.textColor(theme);
        ListView list = new ListView(host.activity());
        list.setAdapter(new ArrayAdapter<String>(host.activity(), android.R.layout.simple_list_item_1, lines) {
            @Override
            public View getView(int position, View convertView, ViewGroup parent) {
                TextView view = (TextView) super.getView(position, convertView, parent);
                view.setTextColor(textColor);
                return view;
            }
        });
        list.setOnItemClickListener((parent, view, position, id) -> opener.open(entries.get(position)));
        page.addView(list, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, 0, 1f));
        View about = Widgets.button(host.activity(), host.words().about, view -> showAbout());
        LinearLayout.LayoutParams corner = new LinearLayout.LayoutParams(ViewGroup.LayoutParams.WRAP_CONTENT,
                ViewGroup.LayoutParams.WRAP_CONTENT);
        corner.gravity = Gravity.END;
        page.addView(about, corner);
        host.showScreen(page, theme);
        host.dialogs().reopen(this);
    }

    /** On the list only the About box opens again: the others belonged to a book no longer open. */
    @Override
    public boolean reopen(String kind, String content) {
        if (kind.equals(DialogMemory.ABOUT)) {
            showAbout();
        }
        return true;
    }

    private void showAbout() {
        final AboutApp about = host.session().about;
        TextView text = new TextView(host.activity());
        text.setTextSize(TypedValue.COMPLEX_UNIT_SP, 16);
        text.setText(about.describe(host.words(), BookInfo.APP_NAME, host.session().shelf.entries()));
        text.setTextIsSelectable(true);
        int padding = host.dp(Widgets.PAGE_PADDING_DP);
        text.setPadding(padding, padding, padding, padding);
        ScrollView scroll = new ScrollView(host.activity());
        scroll.addView(text);
        AlertDialog.Builder dialog = new AlertDialog.Builder(host.activity()).setTitle(host.words().about).setView(scroll)
                .setPositiveButton(host.words().close, null);
        if (about.privacyUrl != null) {
            dialog.setNeutralButton(host.words().openPolicy, (shown, which) -> openWebPage(about.privacyUrl));
        }
        host.dialogs().remember(dialog.show(), DialogMemory.fixed(DialogMemory.ABOUT));
    }

    private void openWebPage(String address) {
        try {
            host.activity().startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
        } catch (RuntimeException noBrowser) {
            // ActivityNotFoundException: a phone without a browser is told where the page is.
            Toast.makeText(host.activity(), address, Toast.LENGTH_LONG).show();
        }
    }

    private static String describe(Shelf.Entry entry) {
        StringBuilder line = new StringBuilder(entry.title);
        if (!entry.author.isEmpty() || !entry.date.isEmpty()) {
            line.append('\n').append(entry.author);
            if (!entry.author.isEmpty() && !entry.date.isEmpty()) {
                line.append("  ");
            }
            line.append(entry.date);
        }
        return line.toString();
    }
}
