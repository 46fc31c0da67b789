package android.widget;

import android.content.Context;
import android.util.AttributeSet;
import android.view.View;
import android.view.ViewGroup;

public abstract class AdapterView<T extends Adapter> extends ViewGroup {
    public static final int ITEM_VIEW_TYPE_IGNORE = -1;
    public static final int ITEM_VIEW_TYPE_HEADER_OR_FOOTER = -2;
    public static final int INVALID_POSITION = -1;
    public static final long INVALID_ROW_ID = -9223372036854775808L;

    public interface OnItemClickListener {
        void onItemClick(AdapterView<?> parent, View view, int position, long id);
    }

    public interface OnItemLongClickListener {
        boolean onItemLongClick(AdapterView<?> parent, View view, int position, long id);
    }

    public interface OnItemSelectedListener {
        void onItemSelected(AdapterView<?> parent, View view, int position, long id);

        void onNothingSelected(AdapterView<?> parent);
    }

    public abstract T getAdapter();

    public abstract void setAdapter(T adapter);

    public abstract View getSelectedView();

    public abstract void setSelection(int position);

    public AdapterView(Context context) {
        super(context);
        throw new RuntimeException("Stub!");
    }

    public AdapterView(Context context, AttributeSet attrs) {
        super(context, attrs);
        throw new RuntimeException("Stub!");
    }

    public void setOnItemClickListener(OnItemClickListener listener) {
        throw new RuntimeException("Stub!");
    }

    public final OnItemClickListener getOnItemClickListener() {
        throw new RuntimeException("Stub!");
    }

    public boolean performItemClick(View view, int position, long id) {
        throw new RuntimeException("Stub!");
    }

    public void setOnItemLongClickListener(OnItemLongClickListener listener) {
        throw new RuntimeException("Stub!");
    }

    public void setOnItemSelectedListener(OnItemSelectedListener listener) {
        throw new RuntimeException("Stub!");
    }

    public int getSelectedItemPosition() {
        throw new RuntimeException("Stub!");
    }

    public long getSelectedItemId() {
        throw new RuntimeException("Stub!");
    }

    public Object getSelectedItem() {
        throw new RuntimeException("Stub!");
    }

    public int getCount() {
        throw new RuntimeException("Stub!");
    }

    public int getPositionForView(View view) {
        throw new RuntimeException("Stub!");
    }

    public int getFirstVisiblePosition() {
        throw new RuntimeException("Stub!");
    }

    public int getLastVisiblePosition() {
        throw new RuntimeException("Stub!");
    }

    public void setEmptyView(View emptyView) {
        throw new RuntimeException("Stub!");
    }

    public View getEmptyView() {
        throw new RuntimeException("Stub!");
    }

    public Object getItemAtPosition(int position) {
        throw new RuntimeException("Stub!");
    }

    public long getItemIdAtPosition(int position) {
        throw new RuntimeException("Stub!");
    }

    @Override protected void onLayout(boolean changed, int left, int top, int right, int bottom) {
        throw new RuntimeException("Stub!");
    }
}
