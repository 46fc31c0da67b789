package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.view.View;
import android.widget.Button;
import android.widget.CheckBox;
import android.widget.CompoundButton;
import android.widget.LinearLayout;
import android.widget.ScrollView;
import android.widget.TextView;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import com.marrowfen.mobile.quirel.template.typeset.TapZones;

/**
 * Reading comfort: font size, line spacing, theme, paged or scrolling, screen kept on, and how
 * paragraphs are set (indent, spacing, justification, punctuation compression), and the Chinese
 * form books are shown in.
 */
final class SettingsDialog {
    /** Told after every change, so the page shows it at once. */
    interface Changed {
        void changed();
    }

    private static final float SPACING_STEP = 0.1f;

    private final Activity activity;
    private final ReadingSettings settings;
    private final UiText words;
    private final Changed changed;

    SettingsDialog(Activity activity, ReadingSettings settings, UiText words, Changed changed) {
        this.activity = activity;
        this.settings = settings;
        this.words = words;
        this.changed = changed;
    }

    AlertDialog show() {
        LinearLayout column = new LinearLayout(activity);
        column.setOrientation(LinearLayout.VERTICAL);
        // A third of a touch target (16 dp) keeps the labels off the dialog's edges.
        int margin = TouchTarget.minHeight(activity) / 3;
        column.setPadding(margin, 0, margin, 0);
        column.addView(stepper(words.fontSize, new Step() {
            @Override
            public String apply(int direction) {
                settings.fontSp = Math.max(ReadingSettings.MIN_FONT_SP,
                        Math.min(ReadingSettings.MAX_FONT_SP, settings.fontSp + direction * 2));
                return String.valueOf(settings.fontSp);
            }
        }));
        column.addView(stepper(words.spacing, new Step() {
            @Override
            public String apply(int direction) {
                float spacing = Math.round((settings.spacing + direction * SPACING_STEP) * 10f) / 10f;
                settings.spacing = Math.max(ReadingSettings.MIN_SPACING, Math.min(ReadingSettings.MAX_SPACING, spacing));
                return String.valueOf(settings.spacing);
            }
        }));
        column.addView(stepper(words.indent, new Step() {
            @Override
            public String apply(int direction) {
                settings.indentEm = Math.max(0, Math.min(ReadingSettings.MAX_INDENT_EM, settings.indentEm + direction));
                return String.valueOf(settings.indentEm);
            }
        }));
        column.addView(stepper(words.paragraphSpacing, new Step() {
            @Override
            public String apply(int direction) {
                float spacing = Math.round((settings.paragraphSpacing + direction * 0.25f) * 100f) / 100f;
                settings.paragraphSpacing = Math.max(0f, Math.min(ReadingSettings.MAX_PARAGRAPH_SPACING, spacing));
                return String.valueOf(settings.paragraphSpacing);
            }
        }));
        column.addView(checkBox(words.justify, settings.justify, new Check() {
            @Override
            public void set(boolean checked) {
                settings.justify = checked;
            }
        }));
        column.addView(checkBox(words.compressPunctuation, settings.compressPunctuation, new Check() {
            @Override
            public void set(boolean checked) {
                settings.compressPunctuation = checked;
            }
        }));
        column.addView(checkBox(words.serif, settings.serif, new Check() {
            @Override
            public void set(boolean checked) {
                settings.serif = checked;
            }
        }));
        column.addView(checkBox(words.publisherFonts, settings.publisherFonts, new Check() {
            @Override
            public void set(boolean checked) {
                settings.publisherFonts = checked;
            }
        }));
        column.addView(checkBox(words.vertical, settings.vertical, new Check() {
            @Override
            public void set(boolean checked) {
                settings.vertical = checked;
            }
        }));
        LinearLayout forms = new LinearLayout(activity);
        String[] formNames = {words.ownForm, words.traditionalForm, words.simplifiedForm};
        for (int i = 0; i < formNames.length; i++) {
            final ReadingSettings.ChineseForm form = ReadingSettings.ChineseForm.values()[i];
            forms.addView(choice(formNames[i], new View.OnClickListener() {
                @Override
                public void onClick(View view) {
                    settings.form = form;
                    changed.changed();
                }
            }));
        }
        column.addView(forms);
        LinearLayout themes = new LinearLayout(activity);
        String[] names = {words.day, words.sepia, words.night, words.system};
        for (int i = 0; i < names.length; i++) {
            final ReadingSettings.Theme theme = ReadingSettings.Theme.values()[i];
            themes.addView(choice(names[i], new View.OnClickListener() {
                @Override
                public void onClick(View view) {
                    settings.theme = theme;
                    changed.changed();
                }
            }));
        }
        column.addView(themes);
        LinearLayout modes = new LinearLayout(activity);
        String[] modeNames = {words.paged, words.scroll};
        for (int i = 0; i < modeNames.length; i++) {
            final boolean paged = i == 0;
            modes.addView(choice(modeNames[i], new View.OnClickListener() {
                @Override
                public void onClick(View view) {
                    settings.paged = paged;
                    changed.changed();
                }
            }));
        }
        column.addView(modes);
        column.addView(stepper(words.brightness, new Step() {
            @Override
            public String apply(int direction) {
                // From the system's brightness down to 10 % and up to 100 %, in tenths.
                int next = settings.brightness + direction * 10;
                settings.brightness = next < 10 ? (direction < 0 ? 0 : 10) : Math.min(100, next);
                return settings.brightness == 0 ? words.system : settings.brightness + "%";
            }
        }));
        column.addView(stepper(words.warmth, new Step() {
            @Override
            public String apply(int direction) {
                settings.warmth = Math.max(0, Math.min(ReadingSettings.MAX_WARMTH, settings.warmth + direction * 10));
                return settings.warmth + "%";
            }
        }));
        column.addView(checkBox(words.volumeKeys, settings.volumeKeys, new Check() {
            @Override
            public void set(boolean checked) {
                settings.volumeKeys = checked;
            }
        }));
        column.addView(checkBox(words.twoPages, settings.twoPages, new Check() {
            @Override
            public void set(boolean checked) {
                settings.twoPages = checked;
            }
        }));
        column.addView(tapZones());
        column.addView(checkBox(words.keepScreenOn, settings.keepScreenOn, new Check() {
            @Override
            public void set(boolean checked) {
                settings.keepScreenOn = checked;
            }
        }));
        // The settings are more than a small phone shows at once: they scroll rather than being cut.
        ScrollView scroll = new ScrollView(activity);
        scroll.addView(column);
        return new AlertDialog.Builder(activity).setTitle(words.settings).setView(scroll)
                .setPositiveButton(words.close, null).show();
    }

    /**
     * The tap zones: two presets, and the page's nine cells, each tap on a cell giving it the next
     * action. Mirrored in a right-to-left interface as the page mirrors them.
     */
    private LinearLayout tapZones() {
        LinearLayout zones = new LinearLayout(activity);
        zones.setOrientation(LinearLayout.VERTICAL);
        TextView name = new TextView(activity);
        name.setText(words.tapZones);
        zones.addView(name);
        final Button[] cells = new Button[TapZones.SIDE * TapZones.SIDE];
        LinearLayout presets = new LinearLayout(activity);
        String[][] choices = {{words.tapsSides, TapZones.SIDES}, {words.tapsForward, TapZones.FORWARD_BOTH}};
        for (final String[] preset : choices) {
            presets.addView(choice(preset[0], new View.OnClickListener() {
                @Override
                public void onClick(View view) {
                    settings.taps.set(preset[1]);
                    showTapZones(cells);
                    changed.changed();
                }
            }));
        }
        zones.addView(presets);
        for (int row = 0; row < TapZones.SIDE; row++) {
            LinearLayout line = new LinearLayout(activity);
            for (int column = 0; column < TapZones.SIDE; column++) {
                final int r = row;
                final int c = column;
                cells[row * TapZones.SIDE + column] = choice("", new View.OnClickListener() {
                    @Override
                    public void onClick(View view) {
                        settings.taps.setCell(r, c, settings.taps.cell(r, c).following());
                        showTapZones(cells);
                        changed.changed();
                    }
                });
                line.addView(cells[row * TapZones.SIDE + column]);
            }
            zones.addView(line);
        }
        showTapZones(cells);
        return zones;
    }

    private void showTapZones(Button[] cells) {
        String[] names = {words.tapBack, words.tapForward, words.tapMenu, words.tapNothing};
        for (int i = 0; i < cells.length; i++) {
            int row = i / TapZones.SIDE;
            int column = i % TapZones.SIDE;
            String action = names[settings.taps.cell(row, column).ordinal()];
            cells[i].setText(action);
            // Screen readers name the cell, not only its action.
            cells[i].setContentDescription(words.tapZones + " " + (row + 1) + "\u00D7" + (column + 1) + ": " + action);
        }
    }

    /** One setting changed a step at a time; the step returns the value to show. */
    private interface Step {
        String apply(int direction);
    }

    /** One setting switched on or off. */
    private interface Check {
        void set(boolean checked);
    }

    private CheckBox checkBox(String label, boolean checked, final Check check) {
        CheckBox box = new CheckBox(activity);
        box.setText(label);
        box.setChecked(checked);
        box.setMinimumHeight(TouchTarget.minHeight(activity));
        box.setOnCheckedChangeListener(new CompoundButton.OnCheckedChangeListener() {
            @Override
            public void onCheckedChanged(CompoundButton view, boolean on) {
                check.set(on);
                changed.changed();
            }
        });
        return box;
    }

    private LinearLayout stepper(String label, final Step step) {
        LinearLayout row = new LinearLayout(activity);
        TextView name = new TextView(activity);
        name.setText(label);
        row.addView(name, new LinearLayout.LayoutParams(0, LinearLayout.LayoutParams.WRAP_CONTENT, 1f));
        final TextView value = new TextView(activity);
        value.setText(step.apply(0));
        // Square steps leave the label the room to stand on one line.
        int side = TouchTarget.minHeight(activity);
        Button less = button("\u2212", new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                value.setText(step.apply(-1));
                changed.changed();
            }
        });
        // Screen readers name the setting a step changes, not only "minus".
        less.setContentDescription(label + " \u2212");
        row.addView(less, new LinearLayout.LayoutParams(side, LinearLayout.LayoutParams.WRAP_CONTENT));
        row.addView(value);
        Button more = button("+", new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                value.setText(step.apply(1));
                changed.changed();
            }
        });
        more.setContentDescription(label + " +");
        row.addView(more, new LinearLayout.LayoutParams(side, LinearLayout.LayoutParams.WRAP_CONTENT));
        return row;
    }

    /** One of a row of choices: the row's buttons share its width, so none is pushed past the edge. */
    private Button choice(String label, View.OnClickListener onClick) {
        Button button = button(label, onClick);
        button.setLayoutParams(new LinearLayout.LayoutParams(0, LinearLayout.LayoutParams.WRAP_CONTENT, 1f));
        return button;
    }

    private Button button(String label, View.OnClickListener onClick) {
        Button button = new Button(activity);
        button.setMinimumHeight(TouchTarget.minHeight(activity));
        button.setText(label);
        button.setOnClickListener(onClick);
        return button;
    }
}
