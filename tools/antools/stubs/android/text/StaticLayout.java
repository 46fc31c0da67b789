package android.text;

public class StaticLayout extends Layout {
    @Deprecated
    public StaticLayout(CharSequence source, TextPaint paint, int width, Layout.Alignment align, float spacingmult,
            float spacingadd, boolean includepad) {
        super(source, paint, width, align, spacingmult, spacingadd);
        throw new RuntimeException("Stub!");
    }

    @Override
    public int getLineCount() {
        throw new RuntimeException("Stub!");
    }
}
