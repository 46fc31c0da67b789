package android.view;

import android.graphics.drawable.Drawable;

public interface MenuItem {
    interface OnMenuItemClickListener {
        boolean onMenuItemClick(MenuItem item);
    }

    int getItemId();

    int getGroupId();

    int getOrder();

    MenuItem setTitle(CharSequence title);

    MenuItem setTitle(int title);

    CharSequence getTitle();

    MenuItem setIcon(Drawable icon);

    MenuItem setIcon(int iconRes);

    MenuItem setEnabled(boolean enabled);

    MenuItem setVisible(boolean visible);

    MenuItem setCheckable(boolean checkable);

    MenuItem setChecked(boolean checked);

    boolean isChecked();

    MenuItem setOnMenuItemClickListener(OnMenuItemClickListener menuItemClickListener);
}
