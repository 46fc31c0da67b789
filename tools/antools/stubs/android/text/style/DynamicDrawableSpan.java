package android.text.style;

import android.graphics.drawable.Drawable;

public abstract class DynamicDrawableSpan extends ReplacementSpan {
    public DynamicDrawableSpan() {
        throw new RuntimeException("Stub!");
    }

    public abstract Drawable getDrawable();
}
