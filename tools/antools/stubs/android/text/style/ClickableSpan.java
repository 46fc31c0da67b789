package android.text.style;

import android.text.TextPaint;
import android.view.View;

public abstract class ClickableSpan extends CharacterStyle {
    public ClickableSpan() {
        throw new RuntimeException("Stub!");
    }

    public abstract void onClick(View widget);

    @Override
    public void updateDrawState(TextPaint ds) {
        throw new RuntimeException("Stub!");
    }
}
