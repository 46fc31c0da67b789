package android.speech.tts;

import android.content.Context;
import android.os.Bundle;
import java.util.HashMap;

public class TextToSpeech {
    public static final int SUCCESS = 0;
    public static final int ERROR = -1;
    public static final int QUEUE_FLUSH = 0;
    public static final int QUEUE_ADD = 1;

    public interface OnInitListener {
        void onInit(int status);
    }

    public class Engine {
        public static final String KEY_PARAM_UTTERANCE_ID = "utteranceId";

        public Engine() {
            throw new RuntimeException("Stub!");
        }
    }

    public TextToSpeech(Context context, OnInitListener listener) {
        throw new RuntimeException("Stub!");
    }

    public int setOnUtteranceProgressListener(UtteranceProgressListener listener) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated
    public int speak(String text, int queueMode, HashMap<String, String> params) {
        throw new RuntimeException("Stub!");
    }

    public int speak(CharSequence text, int queueMode, Bundle params, String utteranceId) {
        throw new RuntimeException("Stub!");
    }

    public int stop() {
        throw new RuntimeException("Stub!");
    }

    public void shutdown() {
        throw new RuntimeException("Stub!");
    }
}
