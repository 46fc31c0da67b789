package com.marrowfen.mobile.quirel.template.typeset;

import java.util.ArrayList;
import java.util.List;

/**
 * The rectangles that cover a stretch of a composed page's text, one per line it touches, for
 * painting highlights and the selection under the text. Works in the page's own coordinates,
 * horizontal or in columns.
 */
public final class PageMarks {
    /** A stretch of the page's text [from, to) and its fill colour. */
    public static final class Mark {
        public final int from;
        public final int to;
        public final int argb;

        public Mark(int from, int to, int argb) {
            this.from = from;
            this.to = to;
            this.argb = argb;
        }
    }

    private PageMarks() {
    }

    /** Each rectangle as {left, top, right, bottom}. */
    public static List<float[]> rectangles(PageComposer.Page page, int from, int to) {
        List<float[]> rectangles = new ArrayList<float[]>();
        for (PageComposer.Line line : page.lines) {
            int start = Math.max(from, line.start);
            int end = Math.min(to, line.end);
            if (start >= end) {
                continue;
            }
            float alongStart = line.x[start - line.start];
            float alongEnd = end < line.end ? line.x[end - line.start] : line.right;
            if (page.vertical) {
                rectangles.add(new float[] {page.width - line.bottom, alongStart, page.width - line.top, alongEnd});
            } else {
                rectangles.add(new float[] {alongStart, line.top, alongEnd, line.bottom});
            }
        }
        return rectangles;
    }
}
