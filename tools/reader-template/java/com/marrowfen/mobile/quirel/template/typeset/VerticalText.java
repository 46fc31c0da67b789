package com.marrowfen.mobile.quirel.template.typeset;

import com.marrowfen.mobile.quirel.template.book.CjkText;

/**
 * How characters stand in vertical columns: Chinese characters upright, punctuation in its
 * vertical forms (the stop and comma in the column's upper right, brackets turned), and Latin
 * letters, digits and the wave dash and prolonged sound mark turned a quarter clockwise.
 */
public final class VerticalText {
    private static final String HORIZONTAL = "\uFF0C\u3001\u3002\uFF1A\uFF1B\uFF01\uFF1F\u300C\u300D\u300E\u300F\uFF08\uFF09"
            + "\uFF5B\uFF5D\u3014\u3015\u3010\u3011\u300A\u300B\u3008\u3009\u2026\u2025\u2014\u2013\uFF3B\uFF3D"
            + "\u201C\u201D\u2018\u2019";
    private static final String VERTICAL = "\uFE10\uFE11\uFE12\uFE13\uFE14\uFE15\uFE16\uFE41\uFE42\uFE43\uFE44\uFE35\uFE36"
            + "\uFE37\uFE38\uFE39\uFE3A\uFE3B\uFE3C\uFE3D\uFE3E\uFE3F\uFE40\uFE19\uFE30\uFE31\uFE32\uFE47\uFE48"
            + "\uFE41\uFE42\uFE43\uFE44";
    /** Wide characters that still lie on their side in a column. */
    private static final String TURNED = "\uFF5E\u301C\u30FC";

    private VerticalText() {
    }

    /** Whether the character stands upright in a column (else it is turned a quarter clockwise). */
    public static boolean isUpright(char c) {
        return CjkText.isWide(c) && TURNED.indexOf(c) < 0 || VERTICAL.indexOf(c) >= 0;
    }

    /** The character as drawn upright in a column: punctuation's vertical form, else itself. */
    public static char upright(char c) {
        int at = HORIZONTAL.indexOf(c);
        return at >= 0 ? VERTICAL.charAt(at) : c;
    }
}
