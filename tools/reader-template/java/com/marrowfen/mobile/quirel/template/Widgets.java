package com.marrowfen.mobile.quirel.template;

import android.content.Context;
import android.util.TypedValue;
import android.view.View;
import android.widget.Button;
import android.widget.TextView;

/** The plain widgets the reader's screens are made of. */
final class Widgets {
    /** The room around a page's text and a dialog's content. */
    static final int PAGE_PADDING_DP = 16;

    private Widgets() {
    }

    static Button button(Context context, String label, View.OnClickListener onClick) {
        Button button = new Button(context);
        button.setText(label);
        button.setOnClickListener(onClick);
        return button;
    }

    static TextView text(Context context, String text, float sizeSp, int color) {
        TextView view = new TextView(context);
        view.setText(text);
        view.setTextColor(color);
        view.setTextSize(TypedValue.COMPLEX_UNIT_SP, sizeSp);
        return view;
    }
}
