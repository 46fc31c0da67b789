package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.os.Build;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

/**
 * Back as the reader wants it (out of a note, back from a link, to the book list), through the
 * platform's back callback from level 33 on. The callback is registered only while the reader
 * has a use for back, so that on the book list the system's own back (and its predictive
 * animation) ends the app. Below 33 the activity's onBackPressed asks {@link #handlesBack}.
 */
final class BackNavigation {
    private final Activity activity;
    private final Runnable onBack;
    private Object callback;
    private boolean wanted;

    BackNavigation(Activity activity, Runnable onBack) {
        this.activity = activity;
        this.onBack = onBack;
    }

    /** Whether back goes to the reader rather than ending the app. */
    boolean handlesBack() {
        return wanted;
    }

    void setWanted(boolean wantBack) {
        wanted = wantBack;
        if (Build.VERSION.SDK_INT < 33) {
            return;
        }
        OnBackInvokedDispatcher dispatcher = activity.getOnBackInvokedDispatcher();
        if (wantBack && callback == null) {
            OnBackInvokedCallback registered = new OnBackInvokedCallback() {
                @Override
                public void onBackInvoked() {
                    onBack.run();
                }
            };
            dispatcher.registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT, registered);
            callback = registered;
        } else if (!wantBack && callback != null) {
            dispatcher.unregisterOnBackInvokedCallback((OnBackInvokedCallback) callback);
            callback = null;
        }
    }
}
