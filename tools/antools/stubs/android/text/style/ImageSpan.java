package android.text.style;

import android.graphics.drawable.Drawable;

public class ImageSpan extends DynamicDrawableSpan {
    public ImageSpan(Drawable drawable) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public Drawable getDrawable() {
        throw new RuntimeException("Stub!");
    }
}
