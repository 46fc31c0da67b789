package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.CjkText;
import com.marrowfen.mobile.quirel.template.typeset.PageComposer;
import com.marrowfen.mobile.quirel.template.typeset.TextRuns;

/** A fixed-width face for composing pages off the phone: wide characters one em, others half, a space 3. */
final class FixedMetrics implements PageComposer.Metrics {
    static final float EM = 10f;

    @Override
    public void advances(String text, int start, int end, TextRuns.Look look, float[] out) {
        for (int i = start; i < end; i++) {
            out[i - start] = width(text.charAt(i)) * look.size;
        }
    }

    @Override
    public float ascent(TextRuns.Look look) {
        return 8 * look.size;
    }

    @Override
    public float descent(TextRuns.Look look) {
        return 2 * look.size;
    }

    @Override
    public int[] imageSize(String path) {
        return null;
    }

    static float[] widths(String text) {
        float[] widths = new float[text.length()];
        for (int i = 0; i < widths.length; i++) {
            widths[i] = width(text.charAt(i));
        }
        return widths;
    }

    private static float width(char c) {
        return c == ' ' ? 3 : CjkText.isWide(c) ? EM : EM / 2;
    }
}
