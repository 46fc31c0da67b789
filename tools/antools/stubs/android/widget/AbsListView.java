package android.widget;

import android.content.Context;
import android.graphics.drawable.Drawable;
import android.util.AttributeSet;
import android.view.View;

public abstract class AbsListView extends AdapterView<ListAdapter> {
    public static final int CHOICE_MODE_NONE = 0;
    public static final int CHOICE_MODE_SINGLE = 1;
    public static final int CHOICE_MODE_MULTIPLE = 2;
    public static final int TRANSCRIPT_MODE_DISABLED = 0;
    public static final int TRANSCRIPT_MODE_NORMAL = 1;
    public static final int TRANSCRIPT_MODE_ALWAYS_SCROLL = 2;

    public interface OnScrollListener {
        int SCROLL_STATE_IDLE = 0;
        int SCROLL_STATE_TOUCH_SCROLL = 1;
        int SCROLL_STATE_FLING = 2;

        void onScrollStateChanged(AbsListView view, int scrollState);

        void onScroll(AbsListView view, int firstVisibleItem, int visibleItemCount, int totalItemCount);
    }

    public AbsListView(Context context) {
        super(context);
        throw new RuntimeException("Stub!");
    }

    public AbsListView(Context context, AttributeSet attrs) {
        super(context, attrs);
        throw new RuntimeException("Stub!");
    }

    public void setOnScrollListener(OnScrollListener l) {
        throw new RuntimeException("Stub!");
    }

    public void setFastScrollEnabled(boolean enabled) {
        throw new RuntimeException("Stub!");
    }

    public void setSmoothScrollbarEnabled(boolean enabled) {
        throw new RuntimeException("Stub!");
    }

    public void setScrollingCacheEnabled(boolean enabled) {
        throw new RuntimeException("Stub!");
    }

    public void setCacheColorHint(int color) {
        throw new RuntimeException("Stub!");
    }

    public void setSelector(int resID) {
        throw new RuntimeException("Stub!");
    }

    public void setSelector(Drawable sel) {
        throw new RuntimeException("Stub!");
    }

    public void setDrawSelectorOnTop(boolean onTop) {
        throw new RuntimeException("Stub!");
    }

    public void setStackFromBottom(boolean stackFromBottom) {
        throw new RuntimeException("Stub!");
    }

    public void setTranscriptMode(int mode) {
        throw new RuntimeException("Stub!");
    }

    public void smoothScrollToPosition(int position) {
        throw new RuntimeException("Stub!");
    }

    public void setChoiceMode(int choiceMode) {
        throw new RuntimeException("Stub!");
    }

    public int getChoiceMode() {
        throw new RuntimeException("Stub!");
    }

    public void setItemChecked(int position, boolean value) {
        throw new RuntimeException("Stub!");
    }

    public boolean isItemChecked(int position) {
        throw new RuntimeException("Stub!");
    }

    public int getCheckedItemPosition() {
        throw new RuntimeException("Stub!");
    }

    public void clearChoices() {
        throw new RuntimeException("Stub!");
    }

    public void setTextFilterEnabled(boolean textFilterEnabled) {
        throw new RuntimeException("Stub!");
    }

    @Override public View getSelectedView() {
        throw new RuntimeException("Stub!");
    }
}
