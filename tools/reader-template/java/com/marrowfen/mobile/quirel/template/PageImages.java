package com.marrowfen.mobile.quirel.template;

import android.content.res.Resources;
import android.graphics.Bitmap;
import android.graphics.BitmapFactory;
import android.graphics.drawable.BitmapDrawable;
import android.graphics.drawable.Drawable;
import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.BoundedCache;
import com.marrowfen.mobile.quirel.template.typeset.ImageSampling;
import java.io.IOException;

/**
 * A book's images as pages show them: decoded at no more than the page's size (sampled while
 * decoding, then scaled to fit; photographs without transparency at two bytes a pixel), and kept
 * for the pages around up to a budget of bytes that grows with the heap the phone gives the app.
 */
final class PageImages {
    /** The share of the heap that kept pictures may take. */
    private static final int HEAP_SHARE = 8;

    private final Book book;
    private final Resources resources;
    private final int maxWidth;
    private final int maxHeight;
    private final BoundedCache<String, Bitmap> bitmaps = new BoundedCache<String, Bitmap>(
            Runtime.getRuntime().maxMemory() / HEAP_SHARE, new BoundedCache.Measure<Bitmap>() {
                @Override
                public long sizeOf(Bitmap bitmap) {
                    return bitmap.getByteCount();
                }
            });

    PageImages(Book book, Resources resources, int maxWidth, int maxHeight) {
        this.book = book;
        this.resources = resources;
        this.maxWidth = Math.max(1, maxWidth);
        this.maxHeight = Math.max(1, maxHeight);
    }

    /** The image at a book path, bounds set to fit the page; null when it is missing or unreadable. */
    Drawable image(String path) {
        Bitmap bitmap = bitmaps.get(path);
        if (bitmap == null) {
            try {
                byte[] bytes = book.resource(path);
                bitmap = bytes == null ? null : decodeFitted(bytes, maxWidth, maxHeight);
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
        return drawable(bitmap);
    }

    /** The image if it is decoded already, else null: for the UI thread, which must not decode. */
    Drawable decoded(String path) {
        Bitmap bitmap = bitmaps.get(path);
        return bitmap == null ? null : drawable(bitmap);
    }

    private Drawable drawable(Bitmap bitmap) {
        BitmapDrawable drawable = new BitmapDrawable(resources, bitmap);
        drawable.setBounds(0, 0, bitmap.getWidth(), bitmap.getHeight());
        return drawable;
    }

    /** Decodes at the largest power-of-two reduction that still covers the wanted size. */
    static Bitmap decodeSampled(byte[] bytes, int wantedWidth, int wantedHeight) {
        BitmapFactory.Options bounds = bounds(bytes);
        if (bounds == null) {
            return null;
        }
        BitmapFactory.Options options = new BitmapFactory.Options();
        options.inSampleSize = ImageSampling.sampleSize(bounds.outWidth, bounds.outHeight, wantedWidth, wantedHeight);
        return BitmapFactory.decodeByteArray(bytes, 0, bytes.length, options);
    }

    /** Decodes no bigger than it fits within maxWidth by maxHeight. */
    private static Bitmap decodeFitted(byte[] bytes, int maxWidth, int maxHeight) {
        BitmapFactory.Options bounds = bounds(bytes);
        if (bounds == null) {
            return null;
        }
        int[] fitted = ImageSampling.fittedSize(bounds.outWidth, bounds.outHeight, maxWidth, maxHeight);
        BitmapFactory.Options options = new BitmapFactory.Options();
        options.inSampleSize = ImageSampling.sampleSize(bounds.outWidth, bounds.outHeight, fitted[0], fitted[1]);
        if ("image/jpeg".equals(bounds.outMimeType)) {
            options.inPreferredConfig = Bitmap.Config.RGB_565;
        }
        Bitmap sampled = BitmapFactory.decodeByteArray(bytes, 0, bytes.length, options);
        if (sampled == null || sampled.getWidth() <= fitted[0] && sampled.getHeight() <= fitted[1]) {
            return sampled;
        }
        Bitmap scaled = Bitmap.createScaledBitmap(sampled, fitted[0], fitted[1], true);
        if (scaled != sampled) {
            sampled.recycle();
        }
        return scaled;
    }

    private static BitmapFactory.Options bounds(byte[] bytes) {
        BitmapFactory.Options bounds = new BitmapFactory.Options();
        bounds.inJustDecodeBounds = true;
        BitmapFactory.decodeByteArray(bytes, 0, bytes.length, bounds);
        return bounds.outWidth <= 0 || bounds.outHeight <= 0 ? null : bounds;
    }
}
