package com.marrowfen.mobile.quirel.template;

import android.app.Dialog;

/**
 * Dialogs that open again after a rotation or the process's death, as they were: the dialog open
 * now and what it holds, kept in the saved state as text (its kind, a tab, and its content), and
 * the one to open again once the screen that shows it is ready.
 */
final class DialogMemory {
    static final String ABOUT = "about";
    static final String CONTENTS = "contents";
    static final String BOOKMARKS = "bookmarks";
    static final String SETTINGS = "settings";
    static final String PROGRESS = "progress";
    static final String HIGHLIGHTS = "highlights";
    static final String SEARCH = "search";
    static final String NOTE = "note";

    /** What an open dialog holds, in the form that opens it again. */
    interface State {
        String describe();
    }

    /** A screen that opens kept dialogs again. */
    interface Reopener {
        /**
         * Opens a dialog of this kind with this content, or drops it; false while what it
         * shows is not ready yet, so that it is asked again later.
         */
        boolean reopen(String kind, String content);
    }

    private Dialog open;
    private State openState;
    /** A dialog to open again once what it shows is ready. */
    private String pending;

    /** A dialog that opens again from its kind alone. */
    static State fixed(final String kind) {
        return () -> kind;
    }

    void remember(Dialog dialog, State state) {
        open = dialog;
        openState = state;
    }

    /** The dialog to open again, as saved; null when none was open. */
    void restore(String saved) {
        pending = saved;
    }

    /** The open dialog as the saved state keeps it; null when none is open. */
    String save() {
        return open != null && open.isShowing() ? openState.describe() : null;
    }

    /** Offers the dialog kept to the screen shown, until it takes it. */
    void reopen(Reopener screen) {
        if (pending == null) {
            return;
        }
        int tab = pending.indexOf('\t');
        String kind = tab < 0 ? pending : pending.substring(0, tab);
        String content = tab < 0 ? "" : pending.substring(tab + 1);
        // Cleared first: the dialog opened may be remembered and so kept anew.
        String asked = pending;
        pending = null;
        if (!screen.reopen(kind, content) && pending == null) {
            pending = asked;
        }
    }

    /** Its window goes with the activity's; what it holds was kept for the next one. */
    void dismiss() {
        if (open != null) {
            open.dismiss();
        }
    }
}
