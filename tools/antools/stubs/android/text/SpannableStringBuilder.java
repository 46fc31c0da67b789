package android.text;

public class SpannableStringBuilder implements CharSequence, Spannable, Editable {
    public SpannableStringBuilder() {
        throw new RuntimeException("Stub!");
    }

    public SpannableStringBuilder(CharSequence text) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public char charAt(int where) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public int length() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public CharSequence subSequence(int start, int end) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public String toString() {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void setSpan(Object what, int start, int end, int flags) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void removeSpan(Object what) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public <T> T[] getSpans(int queryStart, int queryEnd, Class<T> kind) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public int getSpanStart(Object what) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public int getSpanEnd(Object what) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public int getSpanFlags(Object what) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public int nextSpanTransition(int start, int limit, Class<?> kind) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public SpannableStringBuilder replace(int start, int end, CharSequence tb) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public SpannableStringBuilder insert(int where, CharSequence tb) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public SpannableStringBuilder delete(int start, int end) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public SpannableStringBuilder append(CharSequence text) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public SpannableStringBuilder append(CharSequence text, int start, int end) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public SpannableStringBuilder append(char text) {
        throw new RuntimeException("Stub!");
    }

    @Override
    public void clear() {
        throw new RuntimeException("Stub!");
    }
}
