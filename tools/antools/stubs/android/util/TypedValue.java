package android.util;

public class TypedValue {
    public static final int COMPLEX_UNIT_PX = 0;
    public static final int COMPLEX_UNIT_DIP = 1;
    public static final int COMPLEX_UNIT_SP = 2;
    public static final int COMPLEX_UNIT_PT = 3;
    public static final int COMPLEX_UNIT_IN = 4;
    public static final int COMPLEX_UNIT_MM = 5;
    public int type;
    public CharSequence string;
    public int data;
    public int resourceId;
    public int density;

    public TypedValue() {
        throw new RuntimeException("Stub!");
    }

    public static float applyDimension(int unit, float value, DisplayMetrics metrics) {
        throw new RuntimeException("Stub!");
    }

    public final float getFloat() {
        throw new RuntimeException("Stub!");
    }
}
