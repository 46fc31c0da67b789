package android.text.style;

import android.text.TextPaint;

public abstract class ReplacementSpan extends MetricAffectingSpan {
    public ReplacementSpan() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void updateMeasureState(TextPaint p) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void updateDrawState(TextPaint ds) {
        throw new RuntimeException("Stub!");
    }
}
