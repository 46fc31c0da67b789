package android.widget;

import android.content.Context;
import android.util.AttributeSet;
import android.text.Editable;

public class EditText extends TextView {
    public EditText(Context context) {
        super(context);
        throw new RuntimeException("Stub!");
    }

    public EditText(Context context, AttributeSet attrs) {
        super(context, attrs);
        throw new RuntimeException("Stub!");
    }

    @Override public Editable getText() {
        throw new RuntimeException("Stub!");
    }

    public void setSelection(int start, int stop) {
        throw new RuntimeException("Stub!");
    }

    public void setSelection(int index) {
        throw new RuntimeException("Stub!");
    }

    public void selectAll() {
        throw new RuntimeException("Stub!");
    }
}
