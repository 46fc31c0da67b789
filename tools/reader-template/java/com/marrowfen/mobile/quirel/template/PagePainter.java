package com.marrowfen.mobile.quirel.template;

import android.graphics.Canvas;
import android.graphics.Typeface;
import android.graphics.drawable.Drawable;
import android.text.TextPaint;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.typeset.PageComposer;
import com.marrowfen.mobile.quirel.template.typeset.SharedPunctuation;
import com.marrowfen.mobile.quirel.template.typeset.TextRuns;
import com.marrowfen.mobile.quirel.template.typeset.VerticalText;
import java.util.Arrays;
import java.util.HashMap;
import java.util.Map;

/**
 * The platform's side of the page composer: measures characters in each look with the phone's
 * fonts, and draws composed pages character by character at the places the composer set, so
 * that Chinese lines are justified and punctuation compressed on every Android level, and in
 * vertical writing columns run right to left with Chinese upright, punctuation in its vertical
 * forms and Latin turned a quarter clockwise.
 */
final class PagePainter implements PageComposer.Metrics {
    /** How far a superscript is raised or a subscript lowered, as a share of the ascent. */
    private static final float SCRIPT_SHIFT = 0.35f;
    private static final float ITALIC_SKEW = -0.25f;
    /** Where an upright character's baseline lies below the top of its em box. */
    private static final float IDEOGRAPHIC_BASELINE = 0.88f;
    /** A Chinese dash's stroke and an ellipsis dot's radius, as shares of the em. */
    private static final float RULE_WEIGHT = 0.06f;
    private static final float DOT_RADIUS = 0.05f;

    private final TextPaint base;
    private final PageImages images;
    /** The book's fonts; null when the reader's font is used throughout. */
    private final BookFonts fonts;
    private final int linkColor;
    private final Map<String, TextPaint> paints = new HashMap<String, TextPaint>();

    PagePainter(TextPaint base, PageImages images, BookFonts fonts, int linkColor) {
        this.base = base;
        this.images = images;
        this.fonts = fonts;
        this.linkColor = linkColor;
    }

    @Override
    public void advances(String text, int start, int end, TextRuns.Look look, float[] out) {
        TextPaint paint = paintFor(look);
        paint.getTextWidths(text, start, end, out);
        if (look.chinesePunctuation) {
            // Each in an em box of its own, as the Chinese font sets it.
            Arrays.fill(out, 0, end - start, paint.getTextSize());
        }
    }

    @Override
    public float ascent(TextRuns.Look look) {
        TextPaint paint = paintFor(look);
        return -paint.ascent() + Math.max(0, shift(look));
    }

    @Override
    public float descent(TextRuns.Look look) {
        return paintFor(look).descent() + Math.max(0, -shift(look));
    }

    @Override
    public int[] imageSize(String path) {
        Drawable image = images == null ? null : images.image(path);
        return image == null ? null : new int[] {image.getBounds().width(), image.getBounds().height()};
    }

    /** Draws a page whose top left corner is at the canvas's origin. */
    void draw(Canvas canvas, PageComposer.Page page) {
        String text = page.runs.text().text();
        for (PageComposer.Line line : page.lines) {
            for (int i = line.start; i < line.end; i++) {
                char c = text.charAt(i);
                if (c == '\n' || Character.isLowSurrogate(c)) {
                    continue;
                }
                TextRuns.Look look = page.runs.lookAt(i);
                float x = line.x[i - line.start];
                int end = Character.isHighSurrogate(c) && i + 1 < line.end ? i + 2 : i + 1;
                if (page.vertical) {
                    drawInColumn(canvas, page, line, text, i, end, look);
                    continue;
                }
                if (look.image != null) {
                    // Composing the page decoded it; drawing never decodes.
                    Drawable image = images == null ? null : images.decoded(look.image);
                    if (image != null) {
                        int width = image.getBounds().width();
                        int height = image.getBounds().height();
                        image.setBounds(Math.round(x), Math.round(line.baseline) - height, Math.round(x) + width,
                                Math.round(line.baseline));
                        image.draw(canvas);
                    }
                    continue;
                }
                if (look.chinesePunctuation) {
                    drawInEmBox(canvas, c, x, line.baseline - shift(look), paintFor(look));
                    continue;
                }
                canvas.drawText(text, i, end, x, line.baseline - shift(look), paintFor(look));
            }
            for (StyledText.Span ruby : page.runs.rubiesIn(line.start, line.end)) {
                if (page.vertical) {
                    drawRubyInColumn(canvas, page, line, ruby, page.runs.lookAt(ruby.start));
                } else {
                    drawRuby(canvas, line, ruby, page.runs.lookAt(ruby.start));
                }
            }
        }
    }

    /**
     * Punctuation of Chinese text that the default font would draw in its Latin forms, drawn in
     * its em box as Chinese print has it: dashes as one rule across the box, so that two join
     * into an unbroken two-em dash, and ellipsis dots at the box's middle height, as Chinese
     * fonts draw them; quotes against the text they open or close.
     */
    private static void drawInEmBox(Canvas canvas, char c, float left, float baseline, TextPaint paint) {
        float em = paint.getTextSize();
        float middle = baseline - em * (IDEOGRAPHIC_BASELINE - 0.5f);
        SharedPunctuation.Form form = SharedPunctuation.formOf(c);
        if (form == SharedPunctuation.Form.RULE) {
            float half = em * RULE_WEIGHT / 2;
            canvas.drawRect(left, middle - half, left + em, middle + half, paint);
        } else if (form == SharedPunctuation.Form.DOTS || form == SharedPunctuation.Form.DOT) {
            int dots = form == SharedPunctuation.Form.DOT ? 1 : SharedPunctuation.dotsOf(c);
            for (int dot = 0; dot < dots; dot++) {
                canvas.drawCircle(left + em * (2 * dot + 1) / (2 * dots), middle, em * DOT_RADIUS, paint);
            }
        } else {
            String glyph = String.valueOf(c);
            float width = paint.measureText(glyph);
            float x = form == SharedPunctuation.Form.OPENING ? left + em - width
                    : form == SharedPunctuation.Form.CLOSING ? left : left + (em - width) / 2;
            canvas.drawText(glyph, x, baseline, paint);
        }
    }

    /** One character (or surrogate pair) of a column, centred across it. */
    private void drawInColumn(Canvas canvas, PageComposer.Page page, PageComposer.Line line, String text, int i, int end,
            TextRuns.Look look) {
        float y = line.x[i - line.start];
        if (look.image != null) {
            Drawable image = images == null ? null : images.decoded(look.image);
            if (image != null) {
                int width = image.getBounds().width();
                int height = image.getBounds().height();
                int left = Math.round(page.width - line.baseline);
                image.setBounds(left, Math.round(y), left + width, Math.round(y) + height);
                image.draw(canvas);
            }
            return;
        }
        TextPaint paint = paintFor(look);
        float x = page.width - (line.baseline + (paint.descent() + paint.ascent()) / 2);
        if (VerticalText.isUpright(text.charAt(i))) {
            String shown = end - i == 2 ? text.substring(i, end) : String.valueOf(VerticalText.upright(text.charAt(i)));
            float width = paint.measureText(shown);
            canvas.drawText(shown, x - width / 2, y + paint.getTextSize() * IDEOGRAPHIC_BASELINE, paint);
        } else {
            canvas.save();
            canvas.translate(x, y);
            canvas.rotate(90);
            canvas.drawText(text, i, end, 0, -(paint.ascent() + paint.descent()) / 2, paint);
            canvas.restore();
        }
    }

    /** Ruby at the right of its base text in a column, its characters upright one under another. */
    private void drawRubyInColumn(Canvas canvas, PageComposer.Page page, PageComposer.Line line, StyledText.Span ruby,
            TextRuns.Look base) {
        TextPaint paint = paintFor(TextRuns.rubyLook(base));
        float x = page.width - (line.top + (paint.descent() - paint.ascent()) / 2);
        float y = line.x[ruby.start - line.start];
        for (int i = 0; i < ruby.value.length(); i++) {
            String shown = String.valueOf(VerticalText.upright(ruby.value.charAt(i)));
            canvas.drawText(shown, x - paint.measureText(shown) / 2, y + paint.getTextSize() * IDEOGRAPHIC_BASELINE, paint);
            y += paint.getTextSize();
        }
    }

    /** Ruby centred over its base text's part on the line, just above the base characters. */
    private void drawRuby(Canvas canvas, PageComposer.Line line, StyledText.Span ruby, TextRuns.Look base) {
        float left = line.x[ruby.start - line.start];
        float right = ruby.end < line.end ? line.x[ruby.end - line.start] : line.right;
        TextPaint paint = paintFor(TextRuns.rubyLook(base));
        float width = paint.measureText(ruby.value);
        float baseline = line.baseline + paintFor(base).ascent() - paint.descent();
        canvas.drawText(ruby.value, (left + right - width) / 2, baseline, paint);
    }

    /** How far the look's baseline is raised above the line's (negative: lowered). */
    private float shift(TextRuns.Look look) {
        return look.shift * -base.ascent() * SCRIPT_SHIFT;
    }

    /** Pages are composed on the page thread and drawn on the UI thread: the paints are shared. */
    private synchronized TextPaint paintFor(TextRuns.Look look) {
        String key = look.key();
        TextPaint paint = paints.get(key);
        if (paint == null) {
            paint = new TextPaint(base.getFlags());
            paint.set(base);
            paint.setTextSize(base.getTextSize() * look.size);
            Typeface family = look.monospace ? Typeface.MONOSPACE
                    : look.font != null && fonts != null ? fonts.typeface(look.font, base.getTypeface()) : base.getTypeface();
            if (family != base.getTypeface() || look.bold) {
                paint.setTypeface(Typeface.create(family, look.bold ? Typeface.BOLD : Typeface.NORMAL));
            }
            // Chinese fonts seldom have italics: slanting works for every script.
            if (look.italic) {
                paint.setTextSkewX(ITALIC_SKEW);
            }
            paint.setUnderlineText(look.underline);
            paint.setStrikeThruText(look.strike);
            if (look.link != null) {
                paint.setColor(linkColor);
            }
            paints.put(key, paint);
        }
        return paint;
    }
}
