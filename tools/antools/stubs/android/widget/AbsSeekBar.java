package android.widget;

import android.content.Context;
import android.util.AttributeSet;

public abstract class AbsSeekBar extends ProgressBar {
    public AbsSeekBar(Context context) {
        super(context);
        throw new RuntimeException("Stub!");
    }

    public AbsSeekBar(Context context, AttributeSet attrs) {
        super(context, attrs);
        throw new RuntimeException("Stub!");
    }

    public void setKeyProgressIncrement(int increment) {
        throw new RuntimeException("Stub!");
    }

    public int getKeyProgressIncrement() {
        throw new RuntimeException("Stub!");
    }
}
