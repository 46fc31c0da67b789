package android.app;

import android.view.Window;
import android.window.OnBackInvokedDispatcher;

public class Activity {
    public final Window window = new Window();
    public final OnBackInvokedDispatcher dispatcher = new OnBackInvokedDispatcher();

    public Window getWindow() { return window; }
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() {
        if (android.os.Build.VERSION.SDK_INT < 33) {
            throw new NoSuchMethodError("getOnBackInvokedDispatcher is API 33");
        }
        return dispatcher;
    }
}
