package android.text.style;

import android.text.Layout;

public interface AlignmentSpan extends ParagraphStyle {
    Layout.Alignment getAlignment();

    class Standard implements AlignmentSpan {
        public Standard(Layout.Alignment align) {
            throw new RuntimeException("Stub!");
        }

        @Override
        public Layout.Alignment getAlignment() {
            throw new RuntimeException("Stub!");
        }
    }
}
