package android.window;

import java.util.ArrayList;
import java.util.List;

/** The platform's back dispatcher: back goes to the last registered callback, else ends the app. */
public class OnBackInvokedDispatcher {
    public static final int PRIORITY_DEFAULT = 0;
    public final List<OnBackInvokedCallback> callbacks = new ArrayList<>();

    public void registerOnBackInvokedCallback(int priority, OnBackInvokedCallback callback) { callbacks.add(callback); }
    public void unregisterOnBackInvokedCallback(OnBackInvokedCallback callback) { callbacks.remove(callback); }

    /** True when an app callback took the back gesture. */
    public boolean back() {
        if (callbacks.isEmpty()) {
            return false;
        }
        callbacks.get(callbacks.size() - 1).onBackInvoked();
        return true;
    }
}
