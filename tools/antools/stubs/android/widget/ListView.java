package android.widget;

import android.content.Context;
import android.graphics.drawable.Drawable;
import android.util.AttributeSet;
import android.view.View;

public class ListView extends AbsListView {
    public ListView(Context context) {
        super(context);
        throw new RuntimeException("Stub!");
    }

    public ListView(Context context, AttributeSet attrs) {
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

    public void setSelectionFromTop(int position, int y) {
        throw new RuntimeException("Stub!");
    }

    public void addHeaderView(View v) {
        throw new RuntimeException("Stub!");
    }

    public void addHeaderView(View v, Object data, boolean isSelectable) {
        throw new RuntimeException("Stub!");
    }

    public boolean removeHeaderView(View v) {
        throw new RuntimeException("Stub!");
    }

    public void addFooterView(View v) {
        throw new RuntimeException("Stub!");
    }

    public void addFooterView(View v, Object data, boolean isSelectable) {
        throw new RuntimeException("Stub!");
    }

    public boolean removeFooterView(View v) {
        throw new RuntimeException("Stub!");
    }

    public int getHeaderViewsCount() {
        throw new RuntimeException("Stub!");
    }

    public int getFooterViewsCount() {
        throw new RuntimeException("Stub!");
    }

    public void setDivider(Drawable divider) {
        throw new RuntimeException("Stub!");
    }

    public Drawable getDivider() {
        throw new RuntimeException("Stub!");
    }

    public void setDividerHeight(int height) {
        throw new RuntimeException("Stub!");
    }

    public int getDividerHeight() {
        throw new RuntimeException("Stub!");
    }

    public void setItemsCanFocus(boolean itemsCanFocus) {
        throw new RuntimeException("Stub!");
    }

    public void setFooterDividersEnabled(boolean footerDividersEnabled) {
        throw new RuntimeException("Stub!");
    }

    public void setHeaderDividersEnabled(boolean headerDividersEnabled) {
        throw new RuntimeException("Stub!");
    }
}
