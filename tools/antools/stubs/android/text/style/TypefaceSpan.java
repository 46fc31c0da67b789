package android.text.style;

import android.text.TextPaint;

public class TypefaceSpan extends MetricAffectingSpan {
    public TypefaceSpan(String family) {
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
