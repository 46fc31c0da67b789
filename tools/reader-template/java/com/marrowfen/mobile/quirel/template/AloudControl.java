package com.marrowfen.mobile.quirel.template;

import android.app.AlertDialog;
import android.content.pm.PackageManager;
import android.os.Build;
import android.widget.Toast;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.typeset.SpokenSentences;
import java.util.Locale;

/**
 * Reading aloud, seen from the book's screen: starts it from the place shown (in a service that
 * goes on with the screen off), offers to pause or resume, stop now or at a chosen time, and
 * keeps the page with the sentence read.
 */
final class AloudControl {
    static final int SPOKEN_ARGB = 0x4400C853;
    private static final int NOTIFY_PERMISSION_LEVEL = 33;
    private static final String NOTIFY_PERMISSION = "android.permission.POST_NOTIFICATIONS";
    private static final int[] STOP_AFTER_MINUTES = {0, 0, 15, 30, 60};

    private final BookScreen screen;
    private final ReaderHost host;
    /** The sentence read aloud now, marked on its page; null when none is. */
    private SpokenSentences.Sentence speaking;

    AloudControl(BookScreen screen) {
        this.screen = screen;
        this.host = screen.host;
    }

    SpokenSentences.Sentence speaking() {
        return speaking;
    }

    /** A new screen follows the voice that reads on. */
    void attach() {
        if (host.session().aloud != null) {
            host.session().aloud.setListener(listener());
        }
    }

    void start() {
        ReaderSession session = host.session();
        if (session.aloud == null) {
            askToNotify();
            Place from = screen.currentPlace();
            session.aloud = new ReadAloud(host.activity().getApplicationContext(), session.pages, session.openBook, from, listener());
            ReadAloudService.start(host.activity(), session.aloud, session.openEntry.title, screen.chapterAt(from));
            return;
        }
        String[] choices = new String[STOP_AFTER_MINUTES.length];
        choices[0] = session.aloud.isPaused() ? host.words().resumeReading : host.words().pauseReading;
        choices[1] = host.words().stopReading;
        for (int i = 2; i < STOP_AFTER_MINUTES.length; i++) {
            choices[i] = String.format(Locale.ROOT, host.words().stopAfter, STOP_AFTER_MINUTES[i]);
        }
        new AlertDialog.Builder(host.activity()).setTitle(host.words().readAloud)
                .setItems(choices, (shown, which) -> choose(which))
                .setNegativeButton(host.words().cancel, null).show();
    }

    private void choose(int which) {
        ReadAloud aloud = host.session().aloud;
        if (aloud == null) {
            return;
        }
        if (which == 0 && aloud.isPaused()) {
            aloud.resume();
        } else if (which == 0) {
            aloud.pause();
        } else if (which == 1) {
            aloud.stop();
        } else {
            aloud.stopAfter(STOP_AFTER_MINUTES[which]);
        }
    }

    /**
     * From level 33 on the notification that controls reading aloud needs the reader's leave,
     * asked as reading starts; reading goes on without the notification when it is refused.
     */
    private void askToNotify() {
        if (Build.VERSION.SDK_INT >= NOTIFY_PERMISSION_LEVEL
                && host.activity().checkSelfPermission(NOTIFY_PERMISSION) != PackageManager.PERMISSION_GRANTED) {
            host.activity().requestPermissions(new String[] {NOTIFY_PERMISSION}, 1);
        }
    }

    /** The page follows the sentence read aloud, a turn at a time while it runs on. */
    private ReadAloud.Listener listener() {
        return new ReadAloud.Listener() {
            @Override
            public void speaking(SpokenSentences.Sentence sentence) {
                speaking = sentence;
                ReadAloudService.showChapter(screen.chapterAt(sentence.start));
                if (screen.mode() != null) {
                    screen.mode().followSpeaking(sentence);
                }
            }

            @Override
            public void stopped(Place resume, boolean failed) {
                host.session().aloud = null;
                speaking = null;
                if (screen.mode() != null) {
                    screen.mode().paintMarks();
                }
                if (failed) {
                    Toast.makeText(host.activity(), host.words().speechUnavailable, Toast.LENGTH_LONG).show();
                }
            }
        };
    }
}
