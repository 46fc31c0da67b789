package com.marrowfen.mobile.quirel.androidtests;

import android.os.SystemClock;
import android.view.InputDevice;
import android.view.MotionEvent;
import android.view.View;
import java.util.concurrent.TimeUnit;
import org.robolectric.shadows.ShadowLooper;

/** A finger on a touch screen: the events a phone sends a view for a tap, a long press or a drag. */
final class Finger {
    private Finger() {
    }

    static void tap(View view, float x, float y) {
        long down = SystemClock.uptimeMillis();
        send(view, down, down, MotionEvent.ACTION_DOWN, x, y);
        send(view, down, down + 50, MotionEvent.ACTION_UP, x, y);
    }

    /** Held until the press is a long one, then lifted. */
    static void longPress(View view, float x, float y) {
        long down = SystemClock.uptimeMillis();
        send(view, down, down, MotionEvent.ACTION_DOWN, x, y);
        ShadowLooper.idleMainLooper(1, TimeUnit.SECONDS);
        send(view, down, SystemClock.uptimeMillis(), MotionEvent.ACTION_UP, x, y);
    }

    static void drag(View view, float fromX, float fromY, float toX, float toY) {
        long down = SystemClock.uptimeMillis();
        send(view, down, down, MotionEvent.ACTION_DOWN, fromX, fromY);
        send(view, down, down + 50, MotionEvent.ACTION_MOVE, toX, toY);
        send(view, down, down + 100, MotionEvent.ACTION_UP, toX, toY);
    }

    private static void send(View view, long down, long at, int action, float x, float y) {
        MotionEvent event = MotionEvent.obtain(down, at, action, x, y, 0);
        event.setSource(InputDevice.SOURCE_TOUCHSCREEN);
        view.dispatchTouchEvent(event);
        event.recycle();
    }
}
