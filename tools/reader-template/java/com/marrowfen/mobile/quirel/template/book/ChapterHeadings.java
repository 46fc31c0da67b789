package com.marrowfen.mobile.quirel.template.book;

import java.util.ArrayList;
import java.util.List;
import java.util.regex.Pattern;

/** Recognises the lines of a plain-text book that start chapters, in Chinese and English books. */
public final class ChapterHeadings {
    /** Longer lines are prose, whatever they start with. */
    public static final int MAX_LENGTH = 40;
    /** A heading's size, relative to the text's. */
    public static final float HEADING_SIZE = 1.3f;
    /** Numbered headings are shorter still: a longer numbered line is an item of a list. */
    public static final int MAX_NUMBERED_LENGTH = 20;
    private static final Pattern HEADING = Pattern.compile(
            "(第[0-9０-９零〇一二三四五六七八九十百千万两]{1,9}[章回节節卷集部篇](?:[\\s\u3000:：、.．·-].*|)"
                    + "|(?:序|序章|序言|前言|引子|楔子|尾声|尾聲|后记|後記|番外.*)"
                    + "|(?:chapter|CHAPTER|Chapter|PART|Part|BOOK|Book)\\s+[0-9IVXLCivxlc]+\\b.*"
                    + "|(?:Prologue|Epilogue|PROLOGUE|EPILOGUE))");
    /** A number alone, or a number and a stop before a short title: "12", "12. 归途", "１２、归途". */
    private static final Pattern NUMBERED = Pattern.compile("[0-9０-９]{1,4}(?:[.．、][\\s\u3000]*[^\\s\u3000].*)?");
    /** A title ending as a sentence ends is prose. */
    private static final String SENTENCE_ENDS = "。！？!?；;，,";

    private ChapterHeadings() {
    }

    /** The line without the blanks, ideographic ones included, at either end. */
    private static String trimmed(CharSequence line) {
        int start = 0;
        int end = line.length();
        while (start < end && isBlank(line.charAt(start))) {
            start++;
        }
        while (end > start && isBlank(line.charAt(end - 1))) {
            end--;
        }
        return line.subSequence(start, end).toString();
    }

    private static boolean isBlank(char c) {
        return c <= ' ' || c == '\u3000' || c == '\u00A0' || c == '\uFEFF';
    }

    /** The heading's title when the line is one; null otherwise. */
    public static String titleOf(CharSequence line) {
        if (line.length() > MAX_LENGTH * 2) {
            return null;
        }
        String trimmed = trimmed(line);
        if (trimmed.isEmpty() || trimmed.length() > MAX_LENGTH) {
            return null;
        }
        boolean numbered = trimmed.length() <= MAX_NUMBERED_LENGTH && NUMBERED.matcher(trimmed).matches()
                && SENTENCE_ENDS.indexOf(trimmed.charAt(trimmed.length() - 1)) < 0;
        return numbered || HEADING.matcher(trimmed).matches() ? trimmed : null;
    }

    /**
     * A text book's text with its heading lines set as headings: each its own paragraph that
     * starts a page, larger, bold and centred.
     */
    public static StyledText styled(String text) {
        List<StyledText.Span> spans = new ArrayList<StyledText.Span>();
        int start = 0;
        while (start < text.length()) {
            int end = text.indexOf('\n', start);
            end = end < 0 ? text.length() : end;
            // A line cut by the slice's end may be a longer line's start.
            if (end < text.length() && end - start <= MAX_LENGTH * 2 && titleOf(text.substring(start, end)) != null) {
                spans.add(new StyledText.Span(StyledText.Kind.HEADING, start, end + 1, null, 0f));
                spans.add(new StyledText.Span(StyledText.Kind.BOLD, start, end, null, 0f));
                spans.add(new StyledText.Span(StyledText.Kind.SIZE, start, end, null, HEADING_SIZE));
                spans.add(new StyledText.Span(StyledText.Kind.CENTER, start, end + 1, null, 0f));
            }
            start = end + 1;
        }
        return spans.isEmpty() ? StyledText.plain(text) : new StyledText(text, spans);
    }
}
