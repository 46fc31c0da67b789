package android.content.res;

import android.graphics.drawable.Drawable;
import android.util.DisplayMetrics;
import java.io.InputStream;

public class Resources {
    public static class NotFoundException extends RuntimeException {
        private static final long serialVersionUID = 1L;

        public NotFoundException() {
            throw new RuntimeException("Stub!");
        }

        public NotFoundException(String name) {
            throw new RuntimeException("Stub!");
        }
    }

    public Resources(AssetManager assets, DisplayMetrics metrics, Configuration config) {
        throw new RuntimeException("Stub!");
    }

    public static Resources getSystem() {
        throw new RuntimeException("Stub!");
    }

    public CharSequence getText(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public CharSequence getText(int id, CharSequence def) {
        throw new RuntimeException("Stub!");
    }

    public String getString(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public String getString(int id, Object... formatArgs) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public String getQuantityString(int id, int quantity, Object... formatArgs) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public String[] getStringArray(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public CharSequence[] getTextArray(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public int[] getIntArray(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public int getInteger(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public boolean getBoolean(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public int getColor(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public float getDimension(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public int getDimensionPixelSize(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public int getDimensionPixelOffset(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public Drawable getDrawable(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public InputStream openRawResource(int id) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public int getIdentifier(String name, String defType, String defPackage) {
        throw new RuntimeException("Stub!");
    }

    public String getResourceName(int resid) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public String getResourceEntryName(int resid) throws NotFoundException {
        throw new RuntimeException("Stub!");
    }

    public DisplayMetrics getDisplayMetrics() {
        throw new RuntimeException("Stub!");
    }

    public Configuration getConfiguration() {
        throw new RuntimeException("Stub!");
    }

    public final AssetManager getAssets() {
        throw new RuntimeException("Stub!");
    }
}
