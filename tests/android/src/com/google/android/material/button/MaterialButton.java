package com.google.android.material.button;

import android.content.Context;
import android.widget.Button;

/**
 * A stand-in for the Material library's button, which the accessibility checks ask views about
 * by type: the library is not on Maven Central, and the reader uses no Material widget.
 */
public class MaterialButton extends Button {
    public MaterialButton(Context context) {
        super(context);
    }
}
