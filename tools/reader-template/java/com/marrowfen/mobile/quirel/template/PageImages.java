package com.marrowfen.mobile.quirel.template;

import android.content.res.Resources;
import android.graphics.Bitmap;
import android.graphics.BitmapFactory;
import android.graphics.drawable.BitmapDrawable;
import android.graphics.drawable.Drawable;
import java.io.IOException;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * A book's images as pages show them: decoded with sampling so that no picture costs more memory
 * than the page it fills, scaled to fit the page, and a few kept for the pages around.
 */
final class PageImages {
    private static final int CACHED = 8;

    private final Book book;
    private final Resources resources;
    private final int maxWidth;
    private final int maxHeight;
    private final Map<String, Bitmap> bitmaps = new LinkedHashMap<String, Bitmap>(16, 0.75f, true) {
        @Override
        protected boolean removeEldestEntry(Map.Entry<String, Bitmap> eldest) {
            return size() > CACHED;
        }
    };

    PageImages(Book book, Resources resources, int maxWidth, int maxHeight) {
        this.book = book;
        this.resources = resources;
        this.maxWidth = Math.max(1, maxWidth);
        this.maxHeight = Math.max(1, maxHeight);
    }

    /** The image at a book path, bounds set to fit the page; null when it is missing or unreadable. */
    synchronized Drawable image(String path) {
        Bitmap bitmap = bitmaps.get(path);
        if (bitmap == null) {
            try {
                byte[] bytes = book.resource(path);
                bitmap = bytes == null ? null : decodeSampled(bytes, maxWidth, maxHeight);
            } catch (IOException unreadable) {
                bitmap = null;
            } catch (OutOfMemoryError tooBig) {
                bitmap = null;
            }
            if (bitmap == null) {
                return null;
            }
            bitmaps.put(path, bitmap);
        }
        BitmapDrawable drawable = new BitmapDrawable(resources, bitmap);
        float scale = Math.min(1f, Math.min((float) maxWidth / bitmap.getWidth(), (float) maxHeight / bitmap.getHeight()));
        drawable.setBounds(0, 0, Math.max(1, Math.round(bitmap.getWidth() * scale)), Math.max(1, Math.round(bitmap.getHeight() * scale)));
        return drawable;
    }

    /** Decodes at the largest power-of-two reduction that still covers the wanted size. */
    static Bitmap decodeSampled(byte[] bytes, int wantedWidth, int wantedHeight) {
        BitmapFactory.Options bounds = new BitmapFactory.Options();
        bounds.inJustDecodeBounds = true;
        BitmapFactory.decodeByteArray(bytes, 0, bytes.length, bounds);
        if (bounds.outWidth <= 0 || bounds.outHeight <= 0) {
            return null;
        }
        BitmapFactory.Options options = new BitmapFactory.Options();
        options.inSampleSize = ImageSampling.sampleSize(bounds.outWidth, bounds.outHeight, wantedWidth, wantedHeight);
        return BitmapFactory.decodeByteArray(bytes, 0, bytes.length, options);
    }
}
