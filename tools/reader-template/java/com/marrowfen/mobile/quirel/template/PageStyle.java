package com.marrowfen.mobile.quirel.template;

import android.content.res.Resources;
import android.graphics.Bitmap;
import android.graphics.BitmapFactory;
import android.graphics.Color;
import android.graphics.Shader;
import android.graphics.drawable.BitmapDrawable;
import android.graphics.drawable.ColorDrawable;
import android.graphics.drawable.Drawable;
import java.io.IOException;

/**
 * The look that the package config asks for: bg_color gives the page colour ("white", or black
 * otherwise) and the text colour that reads on it, bg_custom names a background image of the
 * package folder, drawn tiled when bg_repeat is "yes" and stretched otherwise, and cover names
 * the cover image shown above the book list.
 */
final class PageStyle {
    private final int pageColor;
    private final int textColor;
    private final Bitmap background;
    private final boolean repeat;
    private final Bitmap cover;

    PageStyle(PackageConfig config, PackageFiles files) {
        boolean white = config.get("bg_color").equalsIgnoreCase("white");
        pageColor = white ? Color.WHITE : Color.BLACK;
        textColor = white ? Color.rgb(0x22, 0x22, 0x22) : Color.rgb(0xE8, 0xE4, 0xD8);
        background = image(files, config.get("bg_custom"));
        repeat = config.get("bg_repeat").equalsIgnoreCase("yes");
        cover = image(files, config.get("cover"));
    }

    int textColor() {
        return textColor;
    }

    /** The cover image, or null when the app has none. */
    Bitmap cover() {
        return cover;
    }

    Drawable pageBackground(Resources resources) {
        if (background == null) {
            return new ColorDrawable(pageColor);
        }
        BitmapDrawable drawable = new BitmapDrawable(resources, background);
        if (repeat) {
            drawable.setTileModeXY(Shader.TileMode.REPEAT, Shader.TileMode.REPEAT);
        }
        return drawable;
    }

    /** An image file of the package folder; null when it is not named, missing or unreadable. */
    private static Bitmap image(PackageFiles files, String name) {
        if (name.isEmpty() || name.indexOf('/') >= 0) {
            return null;
        }
        try {
            byte[] bytes = files.read(name);
            return bytes == null ? null : BitmapFactory.decodeByteArray(bytes, 0, bytes.length);
        } catch (IOException unreadable) {
            return null;
        }
    }
}
