package android.view;

import android.content.Context;
import android.graphics.drawable.Drawable;

public abstract class Window {
    public static final int FEATURE_OPTIONS_PANEL = 0;
    public static final int FEATURE_NO_TITLE = 1;
    public static final int FEATURE_PROGRESS = 2;
    public static final int FEATURE_LEFT_ICON = 3;
    public static final int FEATURE_RIGHT_ICON = 4;
    public static final int FEATURE_INDETERMINATE_PROGRESS = 5;
    public static final int FEATURE_CONTEXT_MENU = 6;
    public static final int FEATURE_CUSTOM_TITLE = 7;
    public static final int FEATURE_ACTION_BAR = 8;
    public static final int ID_ANDROID_CONTENT = 16908290;

    public abstract void setContentView(View view);

    public abstract void setTitle(CharSequence title);

    public abstract void setBackgroundDrawable(Drawable drawable);

    public abstract View getDecorView();

    public abstract View getCurrentFocus();

    public Window(Context context) {
        throw new RuntimeException("Stub!");
    }

    public final Context getContext() {
        throw new RuntimeException("Stub!");
    }

    public boolean requestFeature(int featureId) {
        throw new RuntimeException("Stub!");
    }

    public void setFlags(int flags, int mask) {
        throw new RuntimeException("Stub!");
    }

    public void addFlags(int flags) {
        throw new RuntimeException("Stub!");
    }

    public void clearFlags(int flags) {
        throw new RuntimeException("Stub!");
    }

    public void setBackgroundDrawableResource(int resId) {
        throw new RuntimeException("Stub!");
    }

    public void setSoftInputMode(int mode) {
        throw new RuntimeException("Stub!");
    }

    public void setLayout(int width, int height) {
        throw new RuntimeException("Stub!");
    }

    public void setGravity(int gravity) {
        throw new RuntimeException("Stub!");
    }

    public WindowManager.LayoutParams getAttributes() {
        throw new RuntimeException("Stub!");
    }

    public void setAttributes(WindowManager.LayoutParams a) {
        throw new RuntimeException("Stub!");
    }

    public <T extends View> T findViewById(int id) {
        throw new RuntimeException("Stub!");
    }

    public void setFeatureInt(int featureId, int value) {
        throw new RuntimeException("Stub!");
    }

    public WindowManager getWindowManager() {
        throw new RuntimeException("Stub!");
    }

    public void setDecorFitsSystemWindows(boolean decorFitsSystemWindows) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated
    public void setStatusBarColor(int color) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated
    public void setNavigationBarColor(int color) {
        throw new RuntimeException("Stub!");
    }

    public WindowInsetsController getInsetsController() {
        throw new RuntimeException("Stub!");
    }
}
