package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.ChapterHeadings;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import java.util.ArrayList;
import java.util.List;

/**
 * Sets a window of a book's text into the lines of one page: paragraph by paragraph, each broken
 * and justified by {@link ParagraphLines}, with its first-line indent, alignment and margin, and
 * room between paragraphs in place of the blank lines of the source. Widths and heights come
 * from {@link Metrics}, so pages compose the same on the phone and in tests. In vertical writing
 * a line is a column from the page's top down, columns following each other leftward from the
 * right edge; positions along a line then run down and across it from the right.
 */
public final class PageComposer {
    /** The sizes of characters in a look, as the platform's fonts give them. */
    public interface Metrics {
        /** The advance of each character of text[start, end), all in one look, into out from 0. */
        void advances(String text, int start, int end, TextRuns.Look look, float[] out);

        /** How far a line in that look reaches above its baseline (positive). */
        float ascent(TextRuns.Look look);

        /** How far it reaches below. */
        float descent(TextRuns.Look look);

        /** The width and height an image is shown at; null when it cannot be shown. */
        int[] imageSize(String path);
    }

    /** The reader's typesetting settings. */
    public static final class Settings {
        public final float width;
        public final float height;
        /** The page's font size in pixels: one em. */
        public final float em;
        public final float lineSpacing;
        /** Room after each paragraph, in lines. */
        public final float paragraphSpacing;
        /** The first-line indent of paragraphs whose book sets none, in em. */
        public final float defaultIndent;
        public final boolean justify;
        public final boolean compressPunctuation;
        /** Columns right to left (vertical-rl) in place of lines top to bottom. */
        public final boolean vertical;

        public Settings(float width, float height, float em, float lineSpacing, float paragraphSpacing, float defaultIndent,
                boolean justify, boolean compressPunctuation, boolean vertical) {
            this.width = width;
            this.height = height;
            this.em = em;
            this.lineSpacing = lineSpacing;
            this.paragraphSpacing = paragraphSpacing;
            this.defaultIndent = defaultIndent;
            this.justify = justify;
            this.compressPunctuation = compressPunctuation;
            this.vertical = vertical;
        }
    }

    /** One line (or column) set on the page. */
    public static final class Line {
        public final int start;
        public final int end;
        /** Where each character from start begins along the line: x, or in a column y. */
        public final float[] x;
        /** Where the line's last visible character ends along it. */
        public final float right;
        /** Across the line: from the page's top, or in vertical writing from its right edge. */
        public final float top;
        public final float baseline;
        public final float bottom;

        public Line(int start, int end, float[] x, float right, float top, float baseline, float bottom) {
            this.start = start;
            this.end = end;
            this.x = x;
            this.right = right;
            this.top = top;
            this.baseline = baseline;
            this.bottom = bottom;
        }
    }

    /** The lines of a page and where the text after them starts. */
    public static final class Page {
        public final TextRuns runs;
        public final List<Line> lines;
        public final int end;
        public final float width;
        public final boolean vertical;

        public Page(TextRuns runs, List<Line> lines, int end, float width, boolean vertical) {
            this.runs = runs;
            this.lines = lines;
            this.end = end;
            this.width = width;
            this.vertical = vertical;
        }

        /** The character drawn at a point of the page; -1 when none is there. */
        public int offsetAt(float x, float y) {
            float along = vertical ? y : x;
            float across = vertical ? width - x : y;
            for (Line line : lines) {
                if (across >= line.top && across < line.bottom) {
                    for (int i = line.end - 1; i >= line.start; i--) {
                        if (along >= line.x[i - line.start]) {
                            return i;
                        }
                    }
                }
            }
            return -1;
        }
    }

    private final Metrics metrics;
    private final Settings settings;

    public PageComposer(Metrics metrics, Settings settings) {
        this.metrics = metrics;
        this.settings = settings;
    }

    /**
     * The page starting at from: lines while they fit (the first one always), or with fill false
     * every line of the text from there.
     */
    public Page compose(TextRuns runs, int from, boolean fill) {
        String text = runs.text().text();
        List<Line> lines = new ArrayList<Line>();
        float y = 0;
        int at = from;
        TextRuns.Look plain = new TextRuns.Look(false, false, false, false, false, 1f, 0, null, false, null, null);
        float paragraphRoom = settings.paragraphSpacing * settings.lineSpacing * (metrics.ascent(plain) + metrics.descent(plain));
        TextRuns.Look annotation = TextRuns.rubyLook(plain);
        float rubyRoom = metrics.ascent(annotation) + metrics.descent(annotation);
        // Whether the paragraph set last is a heading: headings that follow each other stay together.
        boolean afterHeading = false;
        while (at < text.length()) {
            int end = text.indexOf('\n', at);
            end = end < 0 ? text.length() : end;
            if (end == at) {
                at++;
                continue;
            }
            boolean heading = runs.isHeadingAt(at);
            // A chapter starts a page, so that no heading ends one.
            if (heading && fill && !lines.isEmpty() && !afterHeading) {
                return new Page(runs, lines, at, settings.width, settings.vertical);
            }
            afterHeading = heading;
            float margin = runs.quoteDepthAt(at) * 2 * settings.em;
            TextRuns.Align align = runs.alignAt(at);
            float[] advances = advances(runs, text, at, end);
            float indent = align != TextRuns.Align.START ? 0f : indentOf(runs, text, at, end, advances) * settings.em;
            // Vertical forms of punctuation sit elsewhere in their box: they are not compressed.
            ParagraphLines.Options options = new ParagraphLines.Options(settings.justify && align == TextRuns.Align.START,
                    settings.compressPunctuation && !settings.vertical, settings.em);
            List<StyledText.Span> rubies = runs.rubiesIn(at, end);
            boolean[] keep = rubies.isEmpty() ? null : new boolean[end - at];
            for (StyledText.Span ruby : rubies) {
                for (int i = Math.max(at, ruby.start + 1); i < Math.min(end, ruby.end); i++) {
                    keep[i - at] = true;
                }
            }
            for (ParagraphLines.Line set : ParagraphLines.lines(text, at, end, advances, along() - margin, indent, options,
                    keep)) {
                float ascent = 0;
                float descent = 0;
                boolean annotated = false;
                for (StyledText.Span ruby : rubies) {
                    annotated |= ruby.start >= set.start && ruby.start < set.end;
                }
                for (int i = set.start; i < set.end; i++) {
                    TextRuns.Look look = runs.lookAt(i);
                    int[] image = look.image == null ? null : metrics.imageSize(look.image);
                    ascent = Math.max(ascent, image != null ? image[settings.vertical ? 0 : 1] : metrics.ascent(look));
                    descent = Math.max(descent, image != null ? 0 : metrics.descent(look));
                }
                // Ruby is set above the line's characters, in room of its own.
                if (annotated) {
                    ascent += rubyRoom;
                }
                if (fill && !lines.isEmpty() && y + ascent + descent > across()) {
                    return new Page(runs, lines, set.start, settings.width, settings.vertical);
                }
                float left = margin + (set.start == at ? indent : 0) + offset(align, along() - margin
                        - (set.start == at ? indent : 0), set.width);
                float[] x = new float[set.x.length];
                for (int i = 0; i < x.length; i++) {
                    x[i] = left + set.x[i];
                }
                lines.add(new Line(set.start, set.end, x, left + set.width, y, y + ascent, y + ascent + descent));
                y += (ascent + descent) * settings.lineSpacing;
            }
            y += paragraphRoom;
            at = end + 1;
        }
        return new Page(runs, lines, text.length(), settings.width, settings.vertical);
    }

    /** The room along a line: the page's width, or in vertical writing its height. */
    private float along() {
        return settings.vertical ? settings.height : settings.width;
    }

    /** The room across the lines. */
    private float across() {
        return settings.vertical ? settings.width : settings.height;
    }

    private float[] advances(TextRuns runs, String text, int start, int end) {
        float[] advances = new float[end - start];
        float[] run = new float[end - start];
        for (int i = start; i < end;) {
            int runEnd = runs.runEnd(i, end);
            TextRuns.Look look = runs.lookAt(i);
            int[] image = look.image == null ? null : metrics.imageSize(look.image);
            if (image != null) {
                for (int j = i; j < runEnd; j++) {
                    advances[j - start] = image[settings.vertical ? 1 : 0];
                }
            } else {
                metrics.advances(text, i, runEnd, look, run);
                System.arraycopy(run, 0, advances, i - start, runEnd - i);
                // Upright in a column, a character takes its em box; a turned one its width.
                for (int j = i; settings.vertical && j < runEnd; j++) {
                    if (VerticalText.isUpright(text.charAt(j))) {
                        advances[j - start] = settings.em * look.size;
                    }
                }
            }
            i = runEnd;
        }
        return advances;
    }

    /**
     * The paragraph's first-line indent in em: the book's own, else the reader's (not for chapter
     * headings). The blanks the text itself indents with then take no room.
     */
    private float indentOf(TextRuns runs, String text, int start, int end, float[] advances) {
        float own = runs.indentAt(start);
        if (!Float.isNaN(own)) {
            return own;
        }
        if (settings.defaultIndent <= 0 || ChapterHeadings.titleOf(text.substring(start, end)) != null) {
            return 0f;
        }
        for (int i = start; i < end && (text.charAt(i) == ' ' || text.charAt(i) == '\u3000' || text.charAt(i) == '\t'); i++) {
            advances[i - start] = 0;
        }
        return settings.defaultIndent;
    }

    private static float offset(TextRuns.Align align, float room, float width) {
        return align == TextRuns.Align.CENTER ? Math.max(0, (room - width) / 2)
                : align == TextRuns.Align.END ? Math.max(0, room - width) : 0;
    }
}
