package com.marrowfen.mobile.quirel.template;

import android.content.Context;
import android.os.Build;
import android.os.Bundle;
import android.os.Handler;
import android.speech.tts.TextToSpeech;
import android.speech.tts.UtteranceProgressListener;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.typeset.SpokenSentences;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.ExecutorService;

/**
 * Reads the book aloud with the phone's text-to-speech in the system's voice and speed, a
 * sentence at a time from a place on, one sentence queued ahead so that none waits for the book.
 * The reader hears of each sentence as it starts (the page follows it and marks it) and of the
 * end: at the book's end, when stopped, or at the sleep timer's time. It pauses and resumes with
 * the sentence it was in (the notification, a headset, a call taking the sound). It lives in the
 * session, so a rotation does not interrupt it; the activity shown registers itself as the listener.
 */
final class ReadAloud {
    /** What the reader does while the book is read aloud; called on the UI thread. */
    interface Listener {
        void speaking(SpokenSentences.Sentence sentence);

        /** Reading ended; resume is where it should go on (the sentence being spoken), null at the book's end. */
        void stopped(Place resume, boolean failed);
    }

    private static final int BUNDLE_LEVEL = 21;
    private static final int AHEAD = 2;

    private final ExecutorService bookThread;
    private final Book book;
    private SpokenSentences sentences;
    private Listener listener;
    /** Told of every pause, resume and the end, for the notification; may be null. */
    private Runnable watcher;
    /** The UI thread's: speech engines call back on threads of their own. */
    private final Handler ui = new Handler();
    private final Map<String, SpokenSentences.Sentence> queued = new HashMap<String, SpokenSentences.Sentence>();
    private final TextToSpeech speech;
    private int nextId;
    private Place resume;
    private boolean ended;
    private boolean paused;
    /**
     * Counts pauses and resumes: the engine's and the book thread's answers to an earlier round
     * come after it was cut short, and are dropped.
     */
    private int round;
    private final Runnable stopNow = new Runnable() {
        @Override
        public void run() {
            stop();
        }
    };

    /** Starts reading; call it on the UI thread, with the application's context, which outlives activities. */
    ReadAloud(Context context, ExecutorService bookThread, Book book, Place from, Listener listener) {
        this.bookThread = bookThread;
        this.book = book;
        this.sentences = new SpokenSentences(book, from);
        this.listener = listener;
        this.resume = from;
        speech = new TextToSpeech(context, new TextToSpeech.OnInitListener() {
            @Override
            public void onInit(final int status) {
                onUi(new Runnable() {
                    @Override
                    public void run() {
                        if (status != TextToSpeech.SUCCESS) {
                            end(true);
                        } else {
                            queueAhead();
                        }
                    }
                });
            }
        });
        speech.setOnUtteranceProgressListener(new UtteranceProgressListener() {
            @Override
            public void onStart(final String id) {
                onUi(new Runnable() {
                    @Override
                    public void run() {
                        SpokenSentences.Sentence sentence = queued.get(id);
                        if (sentence != null && !ended && !paused) {
                            resume = sentence.start;
                            listener.speaking(sentence);
                        }
                    }
                });
            }

            @Override
            public void onDone(final String id) {
                onUi(new Runnable() {
                    @Override
                    public void run() {
                        if (queued.remove(id) != null) {
                            queueNext();
                        }
                    }
                });
            }

            @Override
            @Deprecated
            public void onError(String id) {
                onUi(new Runnable() {
                    @Override
                    public void run() {
                        end(true);
                    }
                });
            }
        });
    }

    void setListener(Listener now) {
        listener = now;
    }

    /** Stops after a number of minutes (the sleep timer); 0 cancels the timer. */
    void stopAfter(int minutes) {
        ui.removeCallbacks(stopNow);
        if (minutes > 0) {
            ui.postDelayed(stopNow, minutes * 60000L);
        }
    }

    void stop() {
        end(false);
    }

    void setWatcher(Runnable now) {
        watcher = now;
    }

    boolean isPaused() {
        return paused;
    }

    boolean isEnded() {
        return ended;
    }

    /** Silences the voice; resume() goes on with the sentence it was in. */
    void pause() {
        if (ended || paused) {
            return;
        }
        paused = true;
        round++;
        queued.clear();
        speech.stop();
        tellWatcher();
    }

    void resume() {
        if (ended || !paused) {
            return;
        }
        paused = false;
        round++;
        sentences = new SpokenSentences(book, resume);
        queueAhead();
        tellWatcher();
    }

    private void queueAhead() {
        for (int i = 0; i < AHEAD; i++) {
            queueNext();
        }
    }

    /** Reads the next sentence on the book's thread, then queues it; at the book's end, stops when all is said. */
    private void queueNext() {
        if (ended || paused) {
            return;
        }
        final SpokenSentences source = sentences;
        final int asked = round;
        bookThread.execute(new Runnable() {
            @Override
            public void run() {
                SpokenSentences.Sentence read;
                try {
                    read = source.next();
                } catch (IOException unreadable) {
                    read = null;
                } catch (RuntimeException unreadable) {
                    read = null;
                }
                final SpokenSentences.Sentence sentence = read;
                onUi(new Runnable() {
                    @Override
                    public void run() {
                        if (asked != round) {
                            return;
                        }
                        if (sentence != null) {
                            speak(sentence);
                        } else if (queued.isEmpty()) {
                            resume = null;
                            end(false);
                        }
                    }
                });
            }
        });
    }

    @SuppressWarnings("deprecation") // the Bundle form came at level 21
    private void speak(SpokenSentences.Sentence sentence) {
        if (ended || paused) {
            return;
        }
        String id = String.valueOf(nextId++);
        queued.put(id, sentence);
        if (Build.VERSION.SDK_INT >= BUNDLE_LEVEL) {
            speech.speak(sentence.text, TextToSpeech.QUEUE_ADD, new Bundle(), id);
        } else {
            HashMap<String, String> params = new HashMap<String, String>();
            params.put(TextToSpeech.Engine.KEY_PARAM_UTTERANCE_ID, id);
            speech.speak(sentence.text, TextToSpeech.QUEUE_ADD, params);
        }
    }

    private void end(boolean failed) {
        if (ended) {
            return;
        }
        ended = true;
        ui.removeCallbacks(stopNow);
        speech.stop();
        speech.shutdown();
        listener.stopped(resume, failed);
        tellWatcher();
    }

    private void tellWatcher() {
        if (watcher != null) {
            watcher.run();
        }
    }

    private void onUi(Runnable work) {
        ui.post(work);
    }
}
