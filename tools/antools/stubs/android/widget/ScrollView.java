package android.widget;

import android.content.Context;
import android.util.AttributeSet;

public class ScrollView extends FrameLayout {
    public ScrollView(Context context) {
        super(context);
        throw new RuntimeException("Stub!");
    }

    public ScrollView(Context context, AttributeSet attrs) {
        super(context, attrs);
        throw new RuntimeException("Stub!");
    }

    public boolean fullScroll(int direction) {
        throw new RuntimeException("Stub!");
    }

    public boolean pageScroll(int direction) {
        throw new RuntimeException("Stub!");
    }

    public boolean arrowScroll(int direction) {
        throw new RuntimeException("Stub!");
    }

    public final void smoothScrollTo(int x, int y) {
        throw new RuntimeException("Stub!");
    }

    public final void smoothScrollBy(int dx, int dy) {
        throw new RuntimeException("Stub!");
    }

    @Override public void scrollTo(int x, int y) {
        throw new RuntimeException("Stub!");
    }

    public boolean isFillViewport() {
        throw new RuntimeException("Stub!");
    }

    public void setFillViewport(boolean fillViewport) {
        throw new RuntimeException("Stub!");
    }

    public void setSmoothScrollingEnabled(boolean smoothScrollingEnabled) {
        throw new RuntimeException("Stub!");
    }

    public int getMaxScrollAmount() {
        throw new RuntimeException("Stub!");
    }
}
