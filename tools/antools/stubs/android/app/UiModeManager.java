package android.app;

import java.util.concurrent.Executor;

public class UiModeManager {
    UiModeManager() {
        throw new RuntimeException("Stub!");
    }

    public interface ContrastChangeListener {
        void onContrastChanged(float contrast);
    }

    public float getContrast() {
        throw new RuntimeException("Stub!");
    }

    public void addContrastChangeListener(Executor executor, ContrastChangeListener listener) {
        throw new RuntimeException("Stub!");
    }

    public void removeContrastChangeListener(ContrastChangeListener listener) {
        throw new RuntimeException("Stub!");
    }
}
