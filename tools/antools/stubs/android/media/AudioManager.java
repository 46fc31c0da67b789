package android.media;

public class AudioManager {
    public static final int STREAM_MUSIC = 3;
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;

    AudioManager() {
        throw new RuntimeException("Stub!");
    }

    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }

    @Deprecated
    public int requestAudioFocus(OnAudioFocusChangeListener listener, int streamType, int durationHint) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated
    public int abandonAudioFocus(OnAudioFocusChangeListener listener) {
        throw new RuntimeException("Stub!");
    }
}
