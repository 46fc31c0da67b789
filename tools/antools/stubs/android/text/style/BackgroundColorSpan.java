package android.text.style;

import android.text.TextPaint;

public class BackgroundColorSpan extends CharacterStyle {
    public BackgroundColorSpan(int color) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void updateDrawState(TextPaint textPaint) {
        throw new RuntimeException("Stub!");
    }
}
