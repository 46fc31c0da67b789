package android.text.style;

import android.text.TextPaint;

public class StrikethroughSpan extends CharacterStyle {
    public StrikethroughSpan() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void updateDrawState(TextPaint ds) {
        throw new RuntimeException("Stub!");
    }
}
