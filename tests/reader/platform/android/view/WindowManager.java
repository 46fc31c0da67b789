package android.view;

public interface WindowManager {
    class LayoutParams {
        public static final int FLAG_TRANSLUCENT_STATUS = 67108864;
        public static final int FLAG_TRANSLUCENT_NAVIGATION = 134217728;
        public static final int FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS = -2147483648;
        public int layoutInDisplayCutoutMode;
    }
}
