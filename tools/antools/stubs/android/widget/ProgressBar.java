package android.widget;

import android.content.Context;
import android.util.AttributeSet;
import android.view.View;

public class ProgressBar extends View {
    public ProgressBar(Context context) {
        super((Context) null);
        throw new RuntimeException("Stub!");
    }

    public ProgressBar(Context context, AttributeSet attrs) {
        super((Context) null);
        throw new RuntimeException("Stub!");
    }

    public ProgressBar(Context context, AttributeSet attrs, int defStyleAttr) {
        super((Context) null);
        throw new RuntimeException("Stub!");
    }

    public synchronized boolean isIndeterminate() {
        throw new RuntimeException("Stub!");
    }

    public synchronized void setIndeterminate(boolean indeterminate) {
        throw new RuntimeException("Stub!");
    }

    public synchronized void setProgress(int progress) {
        throw new RuntimeException("Stub!");
    }

    public synchronized void setSecondaryProgress(int secondaryProgress) {
        throw new RuntimeException("Stub!");
    }

    public synchronized int getProgress() {
        throw new RuntimeException("Stub!");
    }

    public synchronized int getSecondaryProgress() {
        throw new RuntimeException("Stub!");
    }

    public synchronized int getMax() {
        throw new RuntimeException("Stub!");
    }

    public synchronized void setMax(int max) {
        throw new RuntimeException("Stub!");
    }

    public final synchronized void incrementProgressBy(int diff) {
        throw new RuntimeException("Stub!");
    }
}
