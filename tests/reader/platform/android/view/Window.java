package android.view;

/** A window that records the flags, colours and attributes the app sets. */
public class Window {
    public int flags;
    public Boolean decorFitsSystemWindows;
    public Integer statusBarColor;
    public Integer navigationBarColor;
    public final WindowManager.LayoutParams attributes = new WindowManager.LayoutParams();
    public final WindowInsetsController insetsController = new WindowInsetsController();

    public void addFlags(int added) { flags |= added; }
    public void setDecorFitsSystemWindows(boolean fits) { decorFitsSystemWindows = fits; }
    public void setStatusBarColor(int color) { statusBarColor = color; }
    public void setNavigationBarColor(int color) { navigationBarColor = color; }
    public WindowManager.LayoutParams getAttributes() { return attributes; }
    public void setAttributes(WindowManager.LayoutParams params) { }
    public WindowInsetsController getInsetsController() { return insetsController; }
}
