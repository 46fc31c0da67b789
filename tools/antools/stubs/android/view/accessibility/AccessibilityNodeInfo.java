package android.view.accessibility;

public class AccessibilityNodeInfo {
    public static final int ACTION_SCROLL_FORWARD = 4096;
    public static final int ACTION_SCROLL_BACKWARD = 8192;

    AccessibilityNodeInfo() {
    }

    @Deprecated
    public void addAction(int action) {
        throw new RuntimeException("Stub!");
    }

    public void setScrollable(boolean scrollable) {
        throw new RuntimeException("Stub!");
    }
}
