package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.view.View;
import android.widget.AdapterView;
import android.widget.Button;
import android.widget.EditText;
import android.widget.LinearLayout;
import java.util.List;

/**
 * The open book's highlights and notes in reading order under their chapters: a tap goes to
 * one, a long press edits its note and colour or deletes it, and Export hands them all to the
 * share sheet as text.
 */
final class HighlightsDialog {
    /** What the reader does when the list changes or one is chosen. */
    interface Reader {
        void go(Place place);

        void changed();
    }

    private final Activity activity;
    private final UiText words;
    private final SelectionActions actions;

    HighlightsDialog(Activity activity, UiText words, SelectionActions actions) {
        this.activity = activity;
        this.words = words;
        this.actions = actions;
    }

    void show(final String title, final Highlights highlights, final List<TocEntry> contents, final Reader reader) {
        final List<Highlights.Highlight> list = highlights.all();
        CharSequence[] labels = new CharSequence[list.size()];
        for (int i = 0; i < labels.length; i++) {
            Highlights.Highlight h = list.get(i);
            int entry = contents == null ? -1 : TocEntry.indexAt(contents, h.start);
            StringBuilder label = new StringBuilder();
            if (entry >= 0) {
                label.append(contents.get(entry).title).append('\n');
            }
            label.append(h.found ? "" : words.lost).append('\u300C').append(SelectionActions.excerpt(h.quote)).append('\u300D');
            if (!h.note.isEmpty()) {
                label.append('\n').append(h.note);
            }
            labels[i] = label;
        }
        AlertDialog.Builder builder = new AlertDialog.Builder(activity).setTitle(words.highlights)
                .setNegativeButton(words.close, null);
        if (labels.length == 0) {
            builder.setMessage(words.noHighlights);
        } else {
            builder.setItems(labels, new DialogInterface.OnClickListener() {
                @Override
                public void onClick(DialogInterface shown, int which) {
                    if (list.get(which).found) {
                        reader.go(list.get(which).start);
                    }
                }
            }).setNeutralButton(words.export, new DialogInterface.OnClickListener() {
                @Override
                public void onClick(DialogInterface shown, int which) {
                    actions.share(HighlightsExport.text(title, highlights, contents, words));
                }
            });
        }
        final AlertDialog dialog = builder.create();
        dialog.show();
        if (labels.length > 0) {
            dialog.getListView().setOnItemLongClickListener(new AdapterView.OnItemLongClickListener() {
                @Override
                public boolean onItemLongClick(AdapterView<?> parent, View view, int position, long id) {
                    dialog.dismiss();
                    edit(highlights, list.get(position), reader);
                    return true;
                }
            });
        }
    }

    /** The note in a field and the four colours as buttons; Save, Delete or Cancel. */
    private void edit(final Highlights highlights, final Highlights.Highlight h, final Reader reader) {
        LinearLayout column = new LinearLayout(activity);
        column.setOrientation(LinearLayout.VERTICAL);
        final EditText note = new EditText(activity);
        note.setText(h.note);
        note.setHint(words.note);
        note.setMinimumHeight(TouchTarget.minHeight(activity));
        column.addView(note);
        LinearLayout colours = new LinearLayout(activity);
        final Highlights.Colour[] chosen = {h.colour};
        final String[] names = words.colours();
        final Button[] buttons = new Button[names.length];
        for (int i = 0; i < names.length; i++) {
            final int index = i;
            buttons[i] = new Button(activity);
            buttons[i].setBackgroundColor(Highlights.Colour.values()[i].argb | 0xFF000000);
            buttons[i].setOnClickListener(new View.OnClickListener() {
                @Override
                public void onClick(View view) {
                    chosen[0] = Highlights.Colour.values()[index];
                    markChosen(buttons, names, index);
                }
            });
            colours.addView(buttons[i], new LinearLayout.LayoutParams(0, TouchTarget.minHeight(activity), 1f));
        }
        markChosen(buttons, names, h.colour.ordinal());
        column.addView(colours);
        new AlertDialog.Builder(activity).setTitle(SelectionActions.excerpt(h.quote)).setView(column)
                .setPositiveButton(words.save, new DialogInterface.OnClickListener() {
                    @Override
                    public void onClick(DialogInterface shown, int which) {
                        highlights.replace(h, h.with(chosen[0], note.getText().toString().trim()));
                        reader.changed();
                    }
                }).setNeutralButton(words.delete, new DialogInterface.OnClickListener() {
                    @Override
                    public void onClick(DialogInterface shown, int which) {
                        highlights.remove(h);
                        reader.changed();
                    }
                }).setNegativeButton(words.cancel, null).show();
    }

    /** The chosen colour's button says so in its text, which screen readers read too. */
    private static void markChosen(Button[] buttons, String[] names, int chosen) {
        for (int i = 0; i < buttons.length; i++) {
            buttons[i].setText(i == chosen ? "\u2713 " + names[i] : names[i]);
        }
    }
}
