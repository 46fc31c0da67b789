package com.marrowfen.mobile.quirel.template;

import android.content.Context;

/** The least height of anything tapped, 48 dp, as accessibility guidelines ask. */
final class TouchTarget {
    private static final int MIN_DP = 48;

    private TouchTarget() {
    }

    static int minHeight(Context context) {
        return Math.round(MIN_DP * context.getResources().getDisplayMetrics().density);
    }
}
