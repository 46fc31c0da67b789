package android.text.style;

import android.text.TextPaint;

public class StyleSpan extends MetricAffectingSpan {
    public StyleSpan(int style) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void updateDrawState(TextPaint ds) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void updateMeasureState(TextPaint paint) {
        throw new RuntimeException("Stub!");
    }
}
