package android.widget;

import android.content.Context;
import android.util.AttributeSet;

public class HorizontalScrollView extends FrameLayout {
    public HorizontalScrollView(Context context) {
        super(context);
        throw new RuntimeException("Stub!");
    }

    public HorizontalScrollView(Context context, AttributeSet attrs) {
        super(context, attrs);
        throw new RuntimeException("Stub!");
    }

    public boolean fullScroll(int direction) {
        throw new RuntimeException("Stub!");
    }

    public final void smoothScrollTo(int x, int y) {
        throw new RuntimeException("Stub!");
    }

    public void setFillViewport(boolean fillViewport) {
        throw new RuntimeException("Stub!");
    }
}
