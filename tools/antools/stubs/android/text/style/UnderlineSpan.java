package android.text.style;

import android.text.TextPaint;

public class UnderlineSpan extends CharacterStyle {
    public UnderlineSpan() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void updateDrawState(TextPaint ds) {
        throw new RuntimeException("Stub!");
    }
}
