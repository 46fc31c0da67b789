package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.view.View;
import android.widget.AdapterView;
import android.widget.Button;
import android.widget.EditText;
import android.widget.LinearLayout;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.reading.Highlights;
import com.marrowfen.mobile.quirel.template.reading.HighlightsExport;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import java.util.List;

/**
 * The open book's highlights and notes in reading order under their chapters: a tap goes to
 * one, a long press edits its note and colour or deletes it, and Export hands them all to the
 * share sheet as text. The same editor writes the note of a new highlight.
 */
final class HighlightsDialog {
    /** What the reader does when the list changes or one is chosen. */
    interface Reader {
        void go(Place place);

        /** The reader long-pressed a highlight of the list to edit it. */
        void edit(Highlights.Highlight highlight);

        void changed();
    }

    /** An open note editor, which can say what it holds so that it opens again as it was. */
    static final class Editor {
        final AlertDialog dialog;
        private final Highlights.Highlight highlight;
        private final EditText note;
        private final Highlights.Colour[] chosen;

        Editor(AlertDialog dialog, Highlights.Highlight highlight, EditText note, Highlights.Colour[] chosen) {
            this.dialog = dialog;
            this.highlight = highlight;
            this.note = note;
            this.chosen = chosen;
        }

        /** The highlight as edited so far, in the settings' form. */
        String draft() {
            Highlights one = new Highlights();
            one.add(highlight.with(chosen[0], note.getText().toString()));
            return one.encode();
        }
    }

    private final Activity activity;
    private final UiText words;
    private final SelectionActions actions;

    HighlightsDialog(Activity activity, UiText words, SelectionActions actions) {
        this.activity = activity;
        this.words = words;
        this.actions = actions;
    }

    AlertDialog show(final String title, final Highlights highlights, final List<TocEntry> contents, final Reader reader) {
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
                    reader.edit(list.get(position));
                    return true;
                }
            });
        }
        return dialog;
    }

    /**
     * The note in a field and the four colours as buttons, starting from a draft's; Save, Delete
     * (of a highlight in the list) or Cancel. A highlight not in the list yet is added on Save.
     */
    Editor edit(final Highlights highlights, final Highlights.Highlight h, Highlights.Highlight draft, final Reader reader) {
        LinearLayout column = new LinearLayout(activity);
        column.setOrientation(LinearLayout.VERTICAL);
        final EditText note = new EditText(activity);
        note.setText(draft.note);
        note.setHint(words.note);
        note.setMinimumHeight(TouchTarget.minHeight(activity));
        column.addView(note);
        LinearLayout colours = new LinearLayout(activity);
        final Highlights.Colour[] chosen = {draft.colour};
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
        markChosen(buttons, names, draft.colour.ordinal());
        column.addView(colours);
        final boolean kept = highlights.all().contains(h);
        AlertDialog.Builder builder = new AlertDialog.Builder(activity).setTitle(SelectionActions.excerpt(h.quote)).setView(column)
                .setPositiveButton(words.save, new DialogInterface.OnClickListener() {
                    @Override
                    public void onClick(DialogInterface shown, int which) {
                        Highlights.Highlight edited = h.with(chosen[0], note.getText().toString().trim());
                        if (kept) {
                            highlights.replace(h, edited);
                        } else {
                            highlights.add(edited);
                        }
                        reader.changed();
                    }
                }).setNegativeButton(words.cancel, null);
        if (kept) {
            builder.setNeutralButton(words.delete, new DialogInterface.OnClickListener() {
                @Override
                public void onClick(DialogInterface shown, int which) {
                    highlights.remove(h);
                    reader.changed();
                }
            });
        }
        return new Editor(builder.show(), h, note, chosen);
    }

    /** The chosen colour's button says so in its text, which screen readers read too. */
    private static void markChosen(Button[] buttons, String[] names, int chosen) {
        for (int i = 0; i < buttons.length; i++) {
            buttons[i].setText(i == chosen ? "\u2713 " + names[i] : names[i]);
        }
    }
}
