package android.text.style;

import android.text.TextPaint;

public class RelativeSizeSpan extends MetricAffectingSpan {
    public RelativeSizeSpan(float proportion) {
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
