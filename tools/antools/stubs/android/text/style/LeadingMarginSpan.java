package android.text.style;

public interface LeadingMarginSpan extends ParagraphStyle {
    int getLeadingMargin(boolean first);

    class Standard implements LeadingMarginSpan {
        public Standard(int every) {
            throw new RuntimeException("Stub!");
        }

        @Override
        public int getLeadingMargin(boolean first) {
            throw new RuntimeException("Stub!");
        }
    }
}
