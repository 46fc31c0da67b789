package com.marrowfen.mobile.quirel.template;

import android.app.AlertDialog;
import android.view.Gravity;
import android.widget.LinearLayout;
import android.widget.SeekBar;
import android.widget.TextView;
import android.widget.Toast;
import com.marrowfen.mobile.quirel.template.reading.ReadingProgress;
import java.util.Locale;

/** A slider over the whole book: where it is let go, the reader goes. */
final class ProgressDialog {
    private static final int STEPS = 1000;

    private final BookScreen screen;
    private final ReaderHost host;

    ProgressDialog(BookScreen screen) {
        this.screen = screen;
        this.host = screen.host;
    }

    void show() {
        final long[] lengths = screen.sectionLengths();
        if (lengths == null) {
            Toast.makeText(host.activity(), host.words().indexing, Toast.LENGTH_SHORT).show();
            return;
        }
        final TextView shown = Widgets.text(host.activity(), "", 16, host.session().style.textColor(host.theme()));
        shown.setGravity(Gravity.CENTER_HORIZONTAL);
        final SeekBar slider = new SeekBar(host.activity());
        slider.setMax(STEPS);
        slider.setContentDescription(host.words().progress);
        slider.setMinimumHeight(TouchTarget.minHeight(host.activity()));
        LinearLayout column = new LinearLayout(host.activity());
        column.setOrientation(LinearLayout.VERTICAL);
        int padding = host.dp(Widgets.PAGE_PADDING_DP);
        column.setPadding(padding, padding, padding, padding);
        column.addView(shown);
        column.addView(slider);
        final AlertDialog dialog = new AlertDialog.Builder(host.activity()).setTitle(host.words().progress).setView(column)
                .setNegativeButton(host.words().close, null).create();
        slider.setOnSeekBarChangeListener(new SeekBar.OnSeekBarChangeListener() {
            @Override
            public void onProgressChanged(SeekBar bar, int progress, boolean fromUser) {
                shown.setText(percent(progress));
            }

            @Override
            public void onStartTrackingTouch(SeekBar bar) {
                // The place is taken when the slider is let go.
            }

            @Override
            public void onStopTrackingTouch(SeekBar bar) {
                dialog.dismiss();
                screen.goFromMenu(ReadingProgress.placeAt(lengths, bar.getProgress() / (double) STEPS));
            }
        });
        int at = (int) Math.round(ReadingProgress.fraction(lengths, screen.currentPlace()) * STEPS);
        slider.setProgress(at);
        shown.setText(percent(at));
        dialog.show();
        host.dialogs().remember(dialog, DialogMemory.fixed(DialogMemory.PROGRESS));
    }

    private static String percent(int step) {
        return String.format(Locale.ROOT, "%.1f%%", step * 100.0 / STEPS);
    }
}
