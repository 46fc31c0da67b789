package android.text.style;

import android.text.TextPaint;

public abstract class CharacterStyle {
    public CharacterStyle() {
        throw new RuntimeException("Stub!");
    }

    public abstract void updateDrawState(TextPaint tp);
}
