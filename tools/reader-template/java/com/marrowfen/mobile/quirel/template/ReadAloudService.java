package com.marrowfen.mobile.quirel.template;

import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.app.Service;
import android.content.Context;
import android.content.Intent;
import android.media.AudioManager;
import android.media.MediaMetadata;
import android.media.session.MediaSession;
import android.media.session.PlaybackState;
import android.os.Build;
import android.os.IBinder;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import java.util.Locale;

/**
 * Keeps reading aloud going with the screen off: a foreground service whose notification names
 * the book and the chapter and offers pause (or resume) and stop, with a media session from level
 * 21 on so that headset buttons and the lock screen control it too. It holds the sound while it
 * reads and pauses when another app takes it (a call), resuming when a short loss ends. It ends
 * with the reading (stopped, the sleep timer, the book's end) and stops the reading when the app's
 * task is swiped away. The reading itself lives in the process; the service only relays to it.
 */
public final class ReadAloudService extends Service {
    // Named after the class, not spelt out: each app's copy of the reader lives in a package of its
    // own, and its actions are to carry that package.
    static final String PAUSE = ReadAloudService.class.getName() + ".PAUSE";
    static final String RESUME = ReadAloudService.class.getName() + ".RESUME";
    static final String STOP = ReadAloudService.class.getName() + ".STOP";

    private static final int NOTIFICATION_ID = 1;
    private static final String CHANNEL = "read_aloud";
    private static final int CHANNEL_LEVEL = 26;
    private static final int SESSION_LEVEL = 21;
    private static final int IMMUTABLE_LEVEL = 23;
    /** android.R.drawable.ic_media_play and ic_media_pause: the template has no R class of its own. */
    private static final int PLAY_ICON = 0x01080024;
    private static final int PAUSE_ICON = 0x01080023;

    /** The reading that the service shows, and what the notification names; set before it starts. */
    private static ReadAloud reading;
    private static String bookTitle = "";
    private static String chapterTitle = "";
    private static ReadAloudService running;

    private UiText words;
    private AudioManager audio;
    private boolean holdsSound;
    /** Whether the sound was lost for a moment only: the reading resumes when it comes back. */
    private boolean resumeOnGain;
    /** A MediaSession from level 21 on; typed loosely so that older levels never load its class. */
    private Object mediaSession;
    private boolean foreground;

    private final AudioManager.OnAudioFocusChangeListener soundChanges = new AudioManager.OnAudioFocusChangeListener() {
        @Override
        public void onAudioFocusChange(int change) {
            if (reading == null) {
                return;
            }
            if (change == AudioManager.AUDIOFOCUS_GAIN) {
                if (resumeOnGain) {
                    resumeOnGain = false;
                    reading.resume();
                }
            } else if (change <= AudioManager.AUDIOFOCUS_LOSS_TRANSIENT && !reading.isPaused()) {
                // Ducking speech under another sound makes neither understood: it pauses too.
                resumeOnGain = change != AudioManager.AUDIOFOCUS_LOSS;
                reading.pause();
            }
        }
    };

    /** Shows the reading in the service's notification; call it on the UI thread as reading starts. */
    static void start(Context context, ReadAloud aloud, String book, String chapter) {
        reading = aloud;
        bookTitle = book;
        chapterTitle = chapter;
        Intent intent = new Intent(context, ReadAloudService.class);
        if (Build.VERSION.SDK_INT >= CHANNEL_LEVEL) {
            context.startForegroundService(intent);
        } else {
            context.startService(intent);
        }
    }

    /** The voice has reached another chapter. */
    static void showChapter(String chapter) {
        if (!chapter.equals(chapterTitle)) {
            chapterTitle = chapter;
            if (running != null) {
                running.show();
            }
        }
    }

    @Override
    public void onCreate() {
        super.onCreate();
        running = this;
        words = UiText.forLocale(Locale.getDefault());
        audio = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        if (Build.VERSION.SDK_INT >= CHANNEL_LEVEL) {
            NotificationChannel channel = new NotificationChannel(CHANNEL, words.readAloud, NotificationManager.IMPORTANCE_LOW);
            ((NotificationManager) getSystemService(Context.NOTIFICATION_SERVICE)).createNotificationChannel(channel);
        }
        mediaSession = newMediaSession();
    }

    @Override
    public int onStartCommand(Intent intent, int flags, int startId) {
        String action = intent == null ? null : intent.getAction();
        if (reading == null || reading.isEnded()) {
            // Started again after the reading ended (a late button press): nothing to show.
            finish();
            return START_NOT_STICKY;
        }
        if (PAUSE.equals(action)) {
            resumeOnGain = false;
            reading.pause();
        } else if (RESUME.equals(action)) {
            reading.resume();
        } else if (STOP.equals(action)) {
            reading.stop();
        } else {
            reading.setWatcher(new Runnable() {
                @Override
                public void run() {
                    show();
                }
            });
            show();
        }
        return START_NOT_STICKY;
    }

    @Override
    public IBinder onBind(Intent intent) {
        return null;
    }

    @Override
    public void onTaskRemoved(Intent rootIntent) {
        if (reading != null) {
            reading.stop();
        }
        super.onTaskRemoved(rootIntent);
    }

    @Override
    public void onDestroy() {
        releaseSound();
        if (Build.VERSION.SDK_INT >= SESSION_LEVEL) {
            ((MediaSession) mediaSession).release();
        }
        if (running == this) {
            running = null;
        }
        super.onDestroy();
    }

    /** Shows the reading as it is now, or ends the service with it. */
    private void show() {
        if (reading == null || reading.isEnded()) {
            finish();
            return;
        }
        boolean paused = reading.isPaused();
        if (paused) {
            releaseSound();
        } else if (!holdsSound) {
            holdSound();
        }
        showInSession(paused);
        Notification notification = notification(paused);
        if (foreground) {
            ((NotificationManager) getSystemService(Context.NOTIFICATION_SERVICE)).notify(NOTIFICATION_ID, notification);
        } else {
            startForeground(NOTIFICATION_ID, notification);
            foreground = true;
        }
    }

    @SuppressWarnings("deprecation") // the form with flags came at level 24; this one works on every level
    private void finish() {
        if (reading != null) {
            reading.setWatcher(null);
            reading = null;
        }
        releaseSound();
        stopForeground(true);
        foreground = false;
        stopSelf();
    }

    @SuppressWarnings("deprecation") // the request object came at level 26; this form works on every level
    private void holdSound() {
        int answer = audio.requestAudioFocus(soundChanges, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
        holdsSound = answer == AudioManager.AUDIOFOCUS_REQUEST_GRANTED;
        if (!holdsSound) {
            // A call holds the sound: the reading waits for the reader.
            reading.pause();
        }
    }

    @SuppressWarnings("deprecation") // as in holdSound
    private void releaseSound() {
        // Lost for a moment, the sound is kept asked for, so that it comes back.
        if (holdsSound && !resumeOnGain) {
            audio.abandonAudioFocus(soundChanges);
            holdsSound = false;
        }
    }

    @SuppressWarnings("deprecation") // Notification.Action's builder came at level 20, its icon form at 23
    private Notification notification(boolean paused) {
        Notification.Builder builder = Build.VERSION.SDK_INT >= CHANNEL_LEVEL ? new Notification.Builder(this, CHANNEL)
                : new Notification.Builder(this);
        builder.setSmallIcon(paused ? PAUSE_ICON : PLAY_ICON).setContentTitle(bookTitle).setContentText(chapterTitle)
                .setOngoing(!paused).setShowWhen(false).setContentIntent(openReader());
        if (paused) {
            builder.addAction(PLAY_ICON, words.resumeReading, command(RESUME));
        } else {
            builder.addAction(PAUSE_ICON, words.pauseReading, command(PAUSE));
        }
        builder.addAction(android.R.drawable.ic_menu_close_clear_cancel, words.stopReading, command(STOP));
        if (Build.VERSION.SDK_INT >= SESSION_LEVEL) {
            builder.setVisibility(Notification.VISIBILITY_PUBLIC).setStyle(new Notification.MediaStyle()
                    .setMediaSession(((MediaSession) mediaSession).getSessionToken()).setShowActionsInCompactView(0, 1));
        }
        return builder.build();
    }

    private PendingIntent command(String action) {
        Intent intent = new Intent(this, ReadAloudService.class).setAction(action);
        return PendingIntent.getService(this, 0, intent, immutable() | PendingIntent.FLAG_UPDATE_CURRENT);
    }

    /** The reader as the launcher opens it: the task as it was left. */
    private PendingIntent openReader() {
        Intent intent = new Intent(this, ReaderActivity.class).setAction(Intent.ACTION_MAIN)
                .addCategory(Intent.CATEGORY_LAUNCHER).addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        return PendingIntent.getActivity(this, 0, intent, immutable());
    }

    private static int immutable() {
        return Build.VERSION.SDK_INT >= IMMUTABLE_LEVEL ? PendingIntent.FLAG_IMMUTABLE : 0;
    }

    /** A media session for headset buttons and the lock screen; null below level 21, which has none. */
    @SuppressWarnings("deprecation") // the flags are always set from level 26 on; below they are needed
    private Object newMediaSession() {
        if (Build.VERSION.SDK_INT < SESSION_LEVEL) {
            return null;
        }
        MediaSession session = new MediaSession(this, "ReadAloud");
        session.setFlags(MediaSession.FLAG_HANDLES_MEDIA_BUTTONS | MediaSession.FLAG_HANDLES_TRANSPORT_CONTROLS);
        session.setCallback(new MediaSession.Callback() {
            @Override
            public void onPlay() {
                if (reading != null) {
                    reading.resume();
                }
            }

            @Override
            public void onPause() {
                if (reading != null) {
                    resumeOnGain = false;
                    reading.pause();
                }
            }

            @Override
            public void onStop() {
                if (reading != null) {
                    reading.stop();
                }
            }
        });
        return session;
    }

    private void showInSession(boolean paused) {
        if (Build.VERSION.SDK_INT < SESSION_LEVEL) {
            return;
        }
        MediaSession session = (MediaSession) mediaSession;
        session.setMetadata(new MediaMetadata.Builder().putString(MediaMetadata.METADATA_KEY_ALBUM, bookTitle)
                .putString(MediaMetadata.METADATA_KEY_TITLE, chapterTitle).build());
        session.setPlaybackState(new PlaybackState.Builder()
                .setActions(PlaybackState.ACTION_PLAY | PlaybackState.ACTION_PAUSE | PlaybackState.ACTION_PLAY_PAUSE
                        | PlaybackState.ACTION_STOP)
                .setState(paused ? PlaybackState.STATE_PAUSED : PlaybackState.STATE_PLAYING,
                        PlaybackState.PLAYBACK_POSITION_UNKNOWN, 1f)
                .build());
        session.setActive(true);
    }
}
