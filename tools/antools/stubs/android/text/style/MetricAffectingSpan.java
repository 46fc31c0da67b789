package android.text.style;

import android.text.TextPaint;

public abstract class MetricAffectingSpan extends CharacterStyle {
    public MetricAffectingSpan() {
        throw new RuntimeException("Stub!");
    }

    public abstract void updateMeasureState(TextPaint textPaint);
}
