package android.graphics.drawable;

import android.content.res.Resources;
import android.graphics.Bitmap;
import android.graphics.Canvas;
import android.graphics.ColorFilter;
import android.graphics.Paint;
import android.graphics.Shader;
import android.util.DisplayMetrics;
import java.io.InputStream;

public class BitmapDrawable extends Drawable {
    @Deprecated public BitmapDrawable() {
        throw new RuntimeException("Stub!");
    }

    public BitmapDrawable(Resources res) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated public BitmapDrawable(Bitmap bitmap) {
        throw new RuntimeException("Stub!");
    }

    public BitmapDrawable(Resources res, Bitmap bitmap) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated public BitmapDrawable(String filepath) {
        throw new RuntimeException("Stub!");
    }

    public BitmapDrawable(Resources res, String filepath) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated public BitmapDrawable(InputStream is) {
        throw new RuntimeException("Stub!");
    }

    public BitmapDrawable(Resources res, InputStream is) {
        throw new RuntimeException("Stub!");
    }

    public final Paint getPaint() {
        throw new RuntimeException("Stub!");
    }

    public final Bitmap getBitmap() {
        throw new RuntimeException("Stub!");
    }

    public void setTargetDensity(Canvas canvas) {
        throw new RuntimeException("Stub!");
    }

    public void setTargetDensity(DisplayMetrics metrics) {
        throw new RuntimeException("Stub!");
    }

    public void setTargetDensity(int density) {
        throw new RuntimeException("Stub!");
    }

    public int getGravity() {
        throw new RuntimeException("Stub!");
    }

    public void setGravity(int gravity) {
        throw new RuntimeException("Stub!");
    }

    public void setAntiAlias(boolean aa) {
        throw new RuntimeException("Stub!");
    }

    public Shader.TileMode getTileModeX() {
        throw new RuntimeException("Stub!");
    }

    public Shader.TileMode getTileModeY() {
        throw new RuntimeException("Stub!");
    }

    public void setTileModeX(Shader.TileMode mode) {
        throw new RuntimeException("Stub!");
    }

    public final void setTileModeY(Shader.TileMode mode) {
        throw new RuntimeException("Stub!");
    }

    public void setTileModeXY(Shader.TileMode xmode, Shader.TileMode ymode) {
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
