package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ClipData;
import android.content.ClipboardManager;
import android.content.Context;
import android.content.DialogInterface;
import android.content.Intent;
import android.os.Build;
import android.view.Gravity;
import android.view.View;
import android.view.Window;
import android.view.WindowManager;
import android.widget.Button;
import android.widget.HorizontalScrollView;
import android.widget.LinearLayout;
import android.widget.Toast;
import com.marrowfen.mobile.quirel.template.reading.Bookmarks;
import com.marrowfen.mobile.quirel.template.reading.Highlights;
import com.marrowfen.mobile.quirel.template.reading.UiText;

/**
 * What can be done with selected text: copy it, share it, look it up in the phone's dictionary
 * or translation apps, search the book for it, highlight it, or write a note on it.
 */
final class SelectionActions {
    /** What the reader does with the choices that concern the book. */
    interface Reader {
        void search(String phrase);

        void highlight(Highlights.Colour colour);

        /** A note on the text, written in the highlights' note editor. */
        void writeNote();

        /** The dialog closed, whatever was chosen. */
        void done();
    }

    private static final int PROCESS_TEXT_LEVEL = 23;

    private final Activity activity;
    private final UiText words;
    /** The panel of actions while it shows, and the text it acts on. */
    private AlertDialog panel;
    private String text;

    SelectionActions(Activity activity, UiText words) {
        this.activity = activity;
        this.words = words;
    }

    /**
     * Offers the actions on a selection in a panel at the top or bottom of the screen, away from
     * the selection, that leaves the page free to touch: its handles move the selection, and the
     * panel then follows with the new text.
     */
    void show(String selected, final Reader reader, boolean atTop) {
        text = selected;
        if (panel != null && panel.isShowing()) {
            panel.setTitle(excerpt(text));
            return;
        }
        LinearLayout row = new LinearLayout(activity);
        String[] choices = {words.copy, words.share, words.lookUp, words.search, words.highlight, words.note};
        for (int i = 0; i < choices.length; i++) {
            final int which = i;
            Button button = new Button(activity);
            button.setText(choices[i]);
            button.setMinimumHeight(TouchTarget.minHeight(activity));
            button.setOnClickListener(new View.OnClickListener() {
                @Override
                public void onClick(View view) {
                    dismiss();
                    act(which, reader);
                }
            });
            row.addView(button);
        }
        HorizontalScrollView scroll = new HorizontalScrollView(activity);
        scroll.addView(row);
        final AlertDialog shown = new AlertDialog.Builder(activity).setTitle(excerpt(text)).setView(scroll)
                .setNegativeButton(words.cancel, null).create();
        shown.setOnDismissListener(new DialogInterface.OnDismissListener() {
            @Override
            public void onDismiss(DialogInterface dialog) {
                if (panel == shown) {
                    panel = null;
                }
                reader.done();
            }
        });
        Window window = shown.getWindow();
        window.addFlags(WindowManager.LayoutParams.FLAG_NOT_TOUCH_MODAL);
        window.clearFlags(WindowManager.LayoutParams.FLAG_DIM_BEHIND);
        window.setGravity(atTop ? Gravity.TOP : Gravity.BOTTOM);
        shown.setCanceledOnTouchOutside(false);
        panel = shown;
        shown.show();
    }

    /** Closes the panel, if it shows. */
    void dismiss() {
        if (panel != null) {
            AlertDialog shown = panel;
            panel = null;
            shown.dismiss();
        }
    }

    private void act(int which, Reader reader) {
        switch (which) {
            case 0:
                copy(text);
                break;
            case 1:
                share(text);
                break;
            case 2:
                lookUp(text);
                break;
            case 3:
                reader.search(text);
                break;
            case 4:
                chooseColour(reader);
                break;
            default:
                reader.writeNote();
                break;
        }
    }

    void copy(String text) {
        ClipboardManager clipboard = (ClipboardManager) activity.getSystemService(Context.CLIPBOARD_SERVICE);
        clipboard.setPrimaryClip(ClipData.newPlainText(text, text));
        Toast.makeText(activity, words.copied, Toast.LENGTH_SHORT).show();
    }

    /** The system's share sheet with the text. */
    void share(String text) {
        Intent send = new Intent(Intent.ACTION_SEND);
        send.setType("text/plain");
        send.putExtra(Intent.EXTRA_TEXT, text);
        start(Intent.createChooser(send, words.share), text);
    }

    /** The apps that take selected text (dictionaries, translators) from level 23; sharing before. */
    private void lookUp(String text) {
        if (Build.VERSION.SDK_INT < PROCESS_TEXT_LEVEL) {
            share(text);
            return;
        }
        Intent process = new Intent(Intent.ACTION_PROCESS_TEXT);
        process.setType("text/plain");
        process.putExtra(Intent.EXTRA_PROCESS_TEXT, text);
        process.putExtra(Intent.EXTRA_PROCESS_TEXT_READONLY, true);
        start(Intent.createChooser(process, words.lookUp), text);
    }

    private void chooseColour(final Reader reader) {
        String[] names = words.colours();
        new AlertDialog.Builder(activity).setTitle(words.highlight).setItems(names, new DialogInterface.OnClickListener() {
            @Override
            public void onClick(DialogInterface shown, int which) {
                reader.highlight(Highlights.Colour.values()[which]);
            }
        }).setNegativeButton(words.cancel, null).show();
    }

    private void start(Intent intent, String text) {
        try {
            activity.startActivity(intent);
        } catch (RuntimeException noApp) {
            // ActivityNotFoundException: nothing on the phone takes it; the text is copied instead.
            copy(text);
        }
    }

    static String excerpt(String text) {
        String line = text.replaceAll("\\s+", " ").trim();
        return line.length() > Bookmarks.LABEL_LENGTH ? line.substring(0, Bookmarks.LABEL_LENGTH) + "\u2026" : line;
    }
}
