package android.view;

/** A view that records what the app asks of it. */
public class View {
    public static final int SYSTEM_UI_FLAG_LIGHT_NAVIGATION_BAR = 16;
    public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 256;
    public static final int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 512;
    public static final int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 1024;
    public static final int SYSTEM_UI_FLAG_LIGHT_STATUS_BAR = 8192;

    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View view, WindowInsets insets);
    }

    public int[] padding = new int[4];
    public int systemUiVisibility;
    public boolean fitsSystemWindows;
    public OnApplyWindowInsetsListener insetsListener;
    public boolean insetsRequested;

    public void setPadding(int left, int top, int right, int bottom) { padding = new int[] {left, top, right, bottom}; }
    public void setSystemUiVisibility(int visibility) { systemUiVisibility = visibility; }
    public int getSystemUiVisibility() { return systemUiVisibility; }
    public void setFitsSystemWindows(boolean fits) { fitsSystemWindows = fits; }
    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) { insetsListener = listener; }
    public void requestApplyInsets() { insetsRequested = true; }
}
