package android.text;

public class TextUtils {
    public enum TruncateAt {
        START, MIDDLE, END, MARQUEE
    }

    TextUtils() {
    }

    public static boolean isEmpty(CharSequence str) {
        throw new RuntimeException("Stub!");
    }

    public static boolean equals(CharSequence a, CharSequence b) {
        throw new RuntimeException("Stub!");
    }

    public static String join(CharSequence delimiter, Object[] tokens) {
        throw new RuntimeException("Stub!");
    }

    public static String join(CharSequence delimiter, Iterable<?> tokens) {
        throw new RuntimeException("Stub!");
    }

    public static String[] split(String text, String expression) {
        throw new RuntimeException("Stub!");
    }

    public static String htmlEncode(String s) {
        throw new RuntimeException("Stub!");
    }

    public static boolean isDigitsOnly(CharSequence str) {
        throw new RuntimeException("Stub!");
    }
}
