package com.marrowfen.mobile.quirel.template;

import android.content.res.Resources;
import android.graphics.Bitmap;
import android.graphics.Color;
import android.graphics.Shader;
import android.graphics.drawable.BitmapDrawable;
import android.graphics.drawable.ColorDrawable;
import android.graphics.drawable.Drawable;
import com.marrowfen.mobile.quirel.template.book.PackageConfig;
import com.marrowfen.mobile.quirel.template.book.PackageFiles;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import java.io.IOException;

/**
 * The look of pages: the package config's publisher look (bg_color, the bg_custom background,
 * tiled when bg_repeat is "yes", and the cover above the book list) in the day theme, and the
 * reader's own sepia and night colours otherwise. Pictures are decoded no bigger than the screen.
 * When the system asks for more contrast, text is black or white and pages plain, without the
 * publisher's background picture behind the text.
 */
final class PageStyle {
    private static final int SEPIA_PAGE = Color.rgb(0xF4, 0xEC, 0xD8);
    private static final int SEPIA_TEXT = Color.rgb(0x5B, 0x46, 0x36);
    private static final int NIGHT_PAGE = Color.rgb(0x12, 0x12, 0x12);
    private static final int NIGHT_TEXT = Color.rgb(0xC8, 0xC4, 0xBA);

    private final boolean white;
    private final Bitmap background;
    private final boolean repeat;
    private final Bitmap cover;
    /** Set on the UI thread from the system's contrast setting. */
    private boolean raisedContrast;

    PageStyle(PackageConfig config, PackageFiles files, int screenWidth, int screenHeight) {
        white = config.get("bg_color").equalsIgnoreCase("white");
        background = image(files, config.get("bg_custom"), screenWidth, screenHeight);
        repeat = config.get("bg_repeat").equalsIgnoreCase("yes");
        cover = image(files, config.get("cover"), screenWidth, screenHeight / 3);
    }

    void setRaisedContrast(boolean raised) {
        raisedContrast = raised;
    }

    boolean hasRaisedContrast() {
        return raisedContrast;
    }

    int textColor(ReadingSettings.Theme theme) {
        if (raisedContrast) {
            return isLight(theme) ? Color.BLACK : Color.WHITE;
        }
        switch (theme) {
            case SEPIA:
                return SEPIA_TEXT;
            case NIGHT:
                return NIGHT_TEXT;
            default:
                return white ? Color.rgb(0x22, 0x22, 0x22) : Color.rgb(0xE8, 0xE4, 0xD8);
        }
    }

    int linkColor(ReadingSettings.Theme theme) {
        if (raisedContrast) {
            return isLight(theme) ? Color.rgb(0x0B, 0x2E, 0x80) : Color.rgb(0xB8, 0xD4, 0xFF);
        }
        return theme == ReadingSettings.Theme.NIGHT || theme == ReadingSettings.Theme.DAY && !white
                ? Color.rgb(0x8A, 0xB4, 0xF8) : Color.rgb(0x1A, 0x55, 0xB0);
    }

    /** Whether pages are light, so that the system bars want dark icons. */
    boolean isLight(ReadingSettings.Theme theme) {
        return theme == ReadingSettings.Theme.SEPIA || theme == ReadingSettings.Theme.DAY && white;
    }

    /** The cover image, or null when the app has none. */
    Bitmap cover() {
        return cover;
    }

    Drawable pageBackground(Resources resources, ReadingSettings.Theme theme) {
        if (theme == ReadingSettings.Theme.SEPIA) {
            return new ColorDrawable(SEPIA_PAGE);
        }
        if (theme == ReadingSettings.Theme.NIGHT) {
            return new ColorDrawable(raisedContrast ? Color.BLACK : NIGHT_PAGE);
        }
        if (background == null || raisedContrast) {
            return new ColorDrawable(white ? Color.WHITE : Color.BLACK);
        }
        BitmapDrawable drawable = new BitmapDrawable(resources, background);
        if (repeat) {
            drawable.setTileModeXY(Shader.TileMode.REPEAT, Shader.TileMode.REPEAT);
        }
        return drawable;
    }

    /** An image file of the package folder; null when it is not named, missing or unreadable. */
    private static Bitmap image(PackageFiles files, String name, int width, int height) {
        if (name.isEmpty() || name.indexOf('/') >= 0) {
            return null;
        }
        try {
            byte[] bytes = files.read(name);
            return bytes == null ? null : PageImages.decodeSampled(bytes, width, height);
        } catch (IOException unreadable) {
            return null;
        } catch (OutOfMemoryError tooBig) {
            return null;
        }
    }
}
