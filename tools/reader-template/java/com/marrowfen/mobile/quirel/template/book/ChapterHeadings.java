package com.marrowfen.mobile.quirel.template.book;

import java.util.regex.Pattern;

/** Recognises the lines of a plain-text book that start chapters, in Chinese and English books. */
public final class ChapterHeadings {
    /** Longer lines are prose, whatever they start with. */
    public static final int MAX_LENGTH = 40;
    private static final Pattern HEADING = Pattern.compile(
            "(第[0-9０-９零〇一二三四五六七八九十百千万两]{1,9}[章回节節卷集部篇](?:[\\s\u3000:：、.．·-].*|)"
                    + "|(?:序|序章|序言|前言|引子|楔子|尾声|尾聲|后记|後記|番外.*)"
                    + "|(?:chapter|CHAPTER|Chapter|PART|Part|BOOK|Book)\\s+[0-9IVXLCivxlc]+\\b.*"
                    + "|(?:Prologue|Epilogue|PROLOGUE|EPILOGUE))");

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
        return !trimmed.isEmpty() && trimmed.length() <= MAX_LENGTH && HEADING.matcher(trimmed).matches() ? trimmed : null;
    }
}
