package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.content.SharedPreferences;
import android.view.View;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import java.io.IOException;
import java.util.concurrent.ExecutorService;

/**
 * What the reader's screens ask of the activity that holds them: the session, the reader's
 * settings and words, the screen's place in the window, and the session's threads. The activity
 * keeps the lifecycle; each screen is a room of its own behind this port.
 */
interface ReaderHost {
    /** Work on a session thread whose result, a Runnable, runs on the UI thread if still wanted. */
    interface Task {
        Runnable run() throws IOException;
    }

    Activity activity();

    ReaderSession session();

    UiText words();

    ReadingSettings settings();

    /** The theme shown now: the reader's, or the system's night mode when the reader follows it. */
    ReadingSettings.Theme theme();

    /** Loaded when the session started, off the UI thread. */
    SharedPreferences preferences();

    /** The dialog open now, kept to open again after a rotation or the process's death. */
    DialogMemory dialogs();

    /** The screen shown: counts up each time a screen is built, so that work for an older one is dropped. */
    int generation();

    boolean destroyed();

    /** Runs work on a session thread, then its result on the UI thread while the activity lives. */
    void onWorker(ExecutorService thread, Task task);

    /** Tells the reader what went wrong (on the UI thread). */
    void report(IOException problem);

    /** Runs on the UI thread while the activity lives. */
    void onUi(Runnable action);

    /** A new screen: work asked for the one before is dropped from now on. */
    void newScreen();

    /** Shows a screen on the page background, which reaches under the system bars. */
    void showScreen(View screen, ReadingSettings.Theme theme);

    /** Whether back is the reader's to handle (a book is open), rather than the system's. */
    void wantBack(boolean wanted);

    /** Shows the book list in place of whatever is shown. */
    void showShelf();

    int dp(int value);
}
