package android.widget;

import android.content.Context;
import android.util.AttributeSet;

public class GridView extends AbsListView {
    public static final int AUTO_FIT = -1;
    public static final int NO_STRETCH = 0;
    public static final int STRETCH_SPACING = 1;
    public static final int STRETCH_COLUMN_WIDTH = 2;

    public GridView(Context context) {
        super(context);
        throw new RuntimeException("Stub!");
    }

    public GridView(Context context, AttributeSet attrs) {
        super(context, attrs);
        throw new RuntimeException("Stub!");
    }

    @Override public ListAdapter getAdapter() {
        throw new RuntimeException("Stub!");
    }

    @Override public void setAdapter(ListAdapter adapter) {
        throw new RuntimeException("Stub!");
    }

    @Override public void setSelection(int position) {
        throw new RuntimeException("Stub!");
    }

    public void setNumColumns(int numColumns) {
        throw new RuntimeException("Stub!");
    }

    public void setColumnWidth(int columnWidth) {
        throw new RuntimeException("Stub!");
    }

    public void setHorizontalSpacing(int horizontalSpacing) {
        throw new RuntimeException("Stub!");
    }

    public void setVerticalSpacing(int verticalSpacing) {
        throw new RuntimeException("Stub!");
    }

    public void setStretchMode(int stretchMode) {
        throw new RuntimeException("Stub!");
    }

    public void setGravity(int gravity) {
        throw new RuntimeException("Stub!");
    }
}
