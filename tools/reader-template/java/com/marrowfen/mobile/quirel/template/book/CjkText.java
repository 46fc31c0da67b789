package com.marrowfen.mobile.quirel.template.book;

/**
 * Which characters are set as East Asian wide text (Han, kana, bopomofo, CJK punctuation and
 * full-width forms): between two of them a line break of the source is no space, and lines
 * may break between any two of them.
 */
public final class CjkText {
    private CjkText() {
    }

    /** Hangul is left out: Korean puts spaces between words as Latin text does. */
    public static boolean isWide(char c) {
        return c >= '\u2E80' && c <= '\u2FDF' // radicals
                || c >= '\u3000' && c <= '\u303F' // CJK symbols and punctuation
                || c >= '\u3040' && c <= '\u31FF' && !(c >= '\u3130' && c <= '\u318F') // kana, bopomofo
                || c >= '\u3200' && c <= '\u4DBF' // enclosed, compatibility, extension A
                || c >= '\u4E00' && c <= '\u9FFF' // unified ideographs
                || c >= '\uF900' && c <= '\uFAFF' // compatibility ideographs
                || c >= '\uFE30' && c <= '\uFE4F' // vertical forms
                || c >= '\uFF01' && c <= '\uFF60' || c >= '\uFFE0' && c <= '\uFFE6' // full-width forms
                || Character.isSurrogate(c); // extensions B and on, and emoji, are wide too
    }
}
