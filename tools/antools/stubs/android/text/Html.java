package android.text;

import android.graphics.drawable.Drawable;
import org.xml.sax.XMLReader;

public class Html {
    public static final int FROM_HTML_MODE_LEGACY = 0;
    public static final int FROM_HTML_MODE_COMPACT = 63;
    public static final int TO_HTML_PARAGRAPH_LINES_CONSECUTIVE = 0;
    public static final int TO_HTML_PARAGRAPH_LINES_INDIVIDUAL = 1;

    public interface ImageGetter {
        Drawable getDrawable(String source);
    }

    public interface TagHandler {
        void handleTag(boolean opening, String tag, Editable output, XMLReader xmlReader);
    }

    Html() {
    }

    @Deprecated public static Spanned fromHtml(String source) {
        throw new RuntimeException("Stub!");
    }

    public static Spanned fromHtml(String source, int flags) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated public static Spanned fromHtml(String source, ImageGetter imageGetter, TagHandler tagHandler) {
        throw new RuntimeException("Stub!");
    }

    public static Spanned fromHtml(String source, int flags, ImageGetter imageGetter, TagHandler tagHandler) {
        throw new RuntimeException("Stub!");
    }

    @Deprecated public static String toHtml(Spanned text) {
        throw new RuntimeException("Stub!");
    }

    public static String escapeHtml(CharSequence text) {
        throw new RuntimeException("Stub!");
    }
}
