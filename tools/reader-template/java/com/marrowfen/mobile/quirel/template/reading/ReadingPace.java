package com.marrowfen.mobile.quirel.template.reading;

/**
 * The reader's own pace, in characters a minute, learnt from the pages turned forward: a page
 * turned within a couple of seconds was skimmed and one left for many minutes was a pause, and
 * neither counts. Recent pages count most. Kept as text in the app's settings.
 */
public final class ReadingPace {
    public static final long SKIMMED_MS = 2000;
    public static final long PAUSED_MS = 10 * 60 * 1000;
    private static final double RECENT_WEIGHT = 0.2;

    private double charsPerMinute;

    public static ReadingPace decode(String kept) {
        ReadingPace pace = new ReadingPace();
        try {
            double value = kept == null ? 0 : Double.parseDouble(kept);
            pace.charsPerMinute = value > 0 && value < Double.MAX_VALUE ? value : 0;
        } catch (NumberFormatException damaged) {
            // Learnt again from the next pages.
        }
        return pace;
    }

    public String encode() {
        return String.valueOf(charsPerMinute);
    }

    /** A page of chars characters was read in millis milliseconds. */
    public void pageRead(long chars, long millis) {
        if (chars <= 0 || millis < SKIMMED_MS || millis > PAUSED_MS) {
            return;
        }
        double sample = chars * 60000.0 / millis;
        charsPerMinute = charsPerMinute == 0 ? sample : charsPerMinute * (1 - RECENT_WEIGHT) + sample * RECENT_WEIGHT;
    }

    /** Whole minutes to read chars more, at least 1; -1 while the pace is not known. */
    public long minutesFor(long chars) {
        if (charsPerMinute == 0) {
            return -1;
        }
        return Math.max(1, Math.round(chars / charsPerMinute));
    }
}
