package com.marrowfen.mobile.quirel.template;

import android.graphics.Color;
import android.graphics.Typeface;
import android.graphics.drawable.ColorDrawable;
import android.graphics.drawable.Drawable;
import android.text.Layout;
import android.text.SpannableStringBuilder;
import android.text.Spanned;
import android.text.TextPaint;
import android.text.style.AlignmentSpan;
import android.text.style.ClickableSpan;
import android.text.style.ImageSpan;
import android.text.style.LeadingMarginSpan;
import android.text.style.RelativeSizeSpan;
import android.text.style.StrikethroughSpan;
import android.text.style.StyleSpan;
import android.text.style.SubscriptSpan;
import android.text.style.SuperscriptSpan;
import android.text.style.TypefaceSpan;
import android.text.style.UnderlineSpan;
import android.view.View;
import com.marrowfen.mobile.quirel.template.book.StyledText;

/** Puts a book's {@link StyledText} into the platform's spans for showing. */
final class PageSpans {
    /** What a tapped link asks for. */
    interface Links {
        void open(String reference, boolean note);
    }

    private static final float SMALL = 0.75f;

    private PageSpans() {
    }

    static SpannableStringBuilder of(StyledText styled, PageImages images, final Links links, final int linkColor, int indentPx) {
        SpannableStringBuilder text = new SpannableStringBuilder(styled.text());
        for (final StyledText.Span span : styled.spans()) {
            switch (span.kind) {
                case BOLD:
                    mark(text, new StyleSpan(Typeface.BOLD), span);
                    break;
                case ITALIC:
                    mark(text, new StyleSpan(Typeface.ITALIC), span);
                    break;
                case UNDERLINE:
                    mark(text, new UnderlineSpan(), span);
                    break;
                case STRIKE:
                    mark(text, new StrikethroughSpan(), span);
                    break;
                case SUPERSCRIPT:
                    mark(text, new SuperscriptSpan(), span);
                    mark(text, new RelativeSizeSpan(SMALL), span);
                    break;
                case SUBSCRIPT:
                    mark(text, new SubscriptSpan(), span);
                    mark(text, new RelativeSizeSpan(SMALL), span);
                    break;
                case MONOSPACE:
                    mark(text, new TypefaceSpan("monospace"), span);
                    break;
                case SIZE:
                    mark(text, new RelativeSizeSpan(span.size), span);
                    break;
                case CENTER:
                    mark(text, new AlignmentSpan.Standard(Layout.Alignment.ALIGN_CENTER), span);
                    break;
                case RIGHT:
                    mark(text, new AlignmentSpan.Standard(Layout.Alignment.ALIGN_OPPOSITE), span);
                    break;
                case QUOTE:
                    mark(text, new LeadingMarginSpan.Standard(indentPx), span);
                    break;
                case LINK:
                case NOTE_LINK:
                    mark(text, new ClickableSpan() {
                        @Override
                        public void onClick(View widget) {
                            links.open(span.value, span.kind == StyledText.Kind.NOTE_LINK);
                        }

                        @Override
                        public void updateDrawState(TextPaint paint) {
                            paint.setColor(linkColor);
                            paint.setUnderlineText(span.kind == StyledText.Kind.LINK);
                        }
                    }, span);
                    break;
                case IMAGE:
                    Drawable image = images == null ? null : images.image(span.value);
                    if (image == null) {
                        // A missing picture takes no room rather than showing a box.
                        image = new ColorDrawable(Color.TRANSPARENT);
                        image.setBounds(0, 0, 0, 0);
                    }
                    mark(text, new ImageSpan(image), span);
                    break;
                default:
                    break;
            }
        }
        return text;
    }

    private static void mark(SpannableStringBuilder text, Object what, StyledText.Span span) {
        text.setSpan(what, span.start, span.end, Spanned.SPAN_EXCLUSIVE_EXCLUSIVE);
    }
}
