package com.marrowfen.mobile.quirel.template.typeset;

/** How much to reduce a picture while decoding it, so that it costs no more than it shows. */
public final class ImageSampling {
    private ImageSampling() {
    }

    /**
     * The largest power of two by which the picture can be reduced while still covering the
     * wanted width and height (1 when it is no bigger).
     */
    public static int sampleSize(int width, int height, int wantedWidth, int wantedHeight) {
        int sample = 1;
        while (width / (sample * 2) >= Math.max(1, wantedWidth) && height / (sample * 2) >= Math.max(1, wantedHeight)) {
            sample *= 2;
        }
        return sample;
    }

    /**
     * The size a picture is shown at on a page: its own, or scaled down keeping its proportions
     * until it fits the page; never below one pixel.
     */
    public static int[] fittedSize(int width, int height, int maxWidth, int maxHeight) {
        double scale = Math.min(1.0, Math.min((double) Math.max(1, maxWidth) / width, (double) Math.max(1, maxHeight) / height));
        return new int[] {Math.max(1, (int) Math.round(width * scale)), Math.max(1, (int) Math.round(height * scale))};
    }
}
