package android.graphics.drawable;

import android.graphics.Canvas;
import android.graphics.ColorFilter;

public class ColorDrawable extends Drawable {
    public ColorDrawable() {
        throw new RuntimeException("Stub!");
    }

    public ColorDrawable(int color) {
        throw new RuntimeException("Stub!");
    }

    public int getColor() {
        throw new RuntimeException("Stub!");
    }

    public void setColor(int color) {
        throw new RuntimeException("Stub!");
    }

    @Override public void draw(Canvas canvas) {
        throw new RuntimeException("Stub!");
    }

    @Override public void setAlpha(int alpha) {
        throw new RuntimeException("Stub!");
    }

    @Override public void setColorFilter(ColorFilter colorFilter) {
        throw new RuntimeException("Stub!");
    }

    @Override public int getOpacity() {
        throw new RuntimeException("Stub!");
    }
}
