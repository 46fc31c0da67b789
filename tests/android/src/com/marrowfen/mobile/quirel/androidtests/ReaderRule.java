package com.marrowfen.mobile.quirel.androidtests;

import android.app.AlertDialog;
import android.app.Dialog;
import android.content.res.Configuration;
import android.os.Build;
import android.os.Bundle;
import android.os.StrictMode;
import android.text.Layout;
import android.util.Pair;
import android.view.KeyEvent;
import android.view.View;
import android.view.ViewGroup;
import android.widget.Button;
import android.widget.ListView;
import android.widget.ScrollView;
import android.widget.TextView;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;
import com.marrowfen.mobile.quirel.quirelsample.ReaderActivity;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.function.BooleanSupplier;
import java.util.function.Predicate;
import org.junit.rules.ExternalResource;
import org.robolectric.Robolectric;
import org.robolectric.RuntimeEnvironment;
import org.robolectric.android.controller.ActivityController;
import org.robolectric.shadows.ShadowDialog;
import org.robolectric.shadows.ShadowLog;
import org.robolectric.shadows.ShadowLooper;
import org.robolectric.util.ReflectionHelpers;

/**
 * The reader app started from its APK as a phone starts it, with StrictMode ending the process on
 * any violation, and the few moves a reader makes: tap, key, menu, dialogs, rotation, being killed.
 * The app works on threads of its own and posts back to the UI thread: every wait idles the main
 * looper until what is awaited shows.
 */
public final class ReaderRule extends ExternalResource {
    private static final long PATIENCE_MS = 20_000;

    private ActivityController<ReaderActivity> controller;

    @Override
    protected void before() {
        // A violation is logged before it ends the process: the log says what it was.
        ShadowLog.stream = LogWithoutLifecycle.to(System.out);
        StrictMode.setThreadPolicy(new StrictMode.ThreadPolicy.Builder().detectAll().penaltyLog().penaltyDeath().build());
        StrictMode.setVmPolicy(vmPolicy());
    }

    /**
     * Every check of the process but two that Robolectric itself trips: the use of a non-UI
     * context (its activities' base context is not marked as one at level 36) and of hidden APIs
     * (its own reflection).
     */
    private static StrictMode.VmPolicy vmPolicy() {
        StrictMode.VmPolicy.Builder policy = new StrictMode.VmPolicy.Builder().detectLeakedSqlLiteObjects()
                .detectLeakedClosableObjects().detectActivityLeaks().detectLeakedRegistrationObjects()
                .detectFileUriExposure();
        if (Build.VERSION.SDK_INT >= 23) {
            policy.detectCleartextNetwork();
        }
        if (Build.VERSION.SDK_INT >= 26) {
            policy.detectContentUriWithoutPermission().detectUntaggedSockets();
        }
        if (Build.VERSION.SDK_INT >= 29) {
            policy.detectCredentialProtectedWhileLocked().detectImplicitDirectBoot();
        }
        if (Build.VERSION.SDK_INT >= 31) {
            policy.detectUnsafeIntentLaunch();
        }
        return policy.penaltyLog().penaltyDeath().build();
    }

    @Override
    protected void after() {
        if (controller != null) {
            controller.pause().stop().destroy();
            controller = null;
        }
        StrictMode.setThreadPolicy(StrictMode.ThreadPolicy.LAX);
        StrictMode.setVmPolicy(StrictMode.VmPolicy.LAX);
    }

    ReaderActivity start() {
        return start(null);
    }

    ReaderActivity start(Bundle savedState) {
        if (controller != null) {
            controller.pause().stop().destroy();
        }
        controller = Robolectric.buildActivity(ReaderActivity.class);
        if (savedState == null) {
            controller.setup();
        } else {
            controller.setup(savedState);
        }
        return activity();
    }

    ReaderActivity activity() {
        return controller.get();
    }

    /** Idles the UI thread until the condition holds; fails when it never does. */
    void await(String what, BooleanSupplier condition) {
        long end = System.currentTimeMillis() + PATIENCE_MS;
        while (true) {
            ShadowLooper.idleMainLooper();
            if (condition.getAsBoolean()) {
                return;
            }
            if (System.currentTimeMillis() > end) {
                throw new AssertionError("never came: " + what);
            }
            try {
                Thread.sleep(1);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                throw new AssertionError(e);
            }
        }
    }

    /**
     * Waits until the page thread has done all it was given and the UI thread has nothing of it
     * left to run: a change of settings lays the reader out anew on both, and what shows before
     * that ends is the layout being replaced.
     */
    void quiet() {
        Object session = ReflectionHelpers.getField(activity(), "session");
        ExecutorService pages = ReflectionHelpers.getField(session, "pages");
        long end = System.currentTimeMillis() + PATIENCE_MS;
        while (true) {
            try {
                pages.submit(() -> { }).get(PATIENCE_MS, TimeUnit.MILLISECONDS);
            } catch (InterruptedException | ExecutionException | TimeoutException e) {
                throw new AssertionError("the page thread never came to rest", e);
            }
            if (ShadowLooper.shadowMainLooper().isIdle()) {
                return;
            }
            if (System.currentTimeMillis() > end) {
                throw new AssertionError("the reader never came to rest");
            }
            ShadowLooper.idleMainLooper();
        }
    }

    /** Lets the app's threads finish what they were given (a page turn that leads nowhere). */
    void settle() {
        for (int i = 0; i < 20; i++) {
            ShadowLooper.idleMainLooper();
            try {
                Thread.sleep(10);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        ShadowLooper.idleMainLooper();
    }

    // Finding things on the screen.

    static List<View> views(View root, Predicate<View> wanted) {
        List<View> found = new ArrayList<>();
        collect(root, wanted, found);
        return found;
    }

    private static void collect(View view, Predicate<View> wanted, List<View> found) {
        if (wanted.test(view)) {
            found.add(view);
        }
        if (view instanceof ViewGroup) {
            ViewGroup group = (ViewGroup) view;
            for (int i = 0; i < group.getChildCount(); i++) {
                collect(group.getChildAt(i), wanted, found);
            }
        }
    }

    View screen() {
        return activity().getWindow().getDecorView();
    }

    ListView shelf() {
        List<View> lists = views(screen(), v -> v instanceof ListView && v.isShown());
        return lists.isEmpty() ? null : (ListView) lists.get(0);
    }

    /** The page view of paged reading, or null when none shows. */
    View page() {
        List<View> pages = views(screen(), v -> v.getClass().getSimpleName().equals("PageView") && v.isShown());
        return pages.isEmpty() ? null : pages.get(0);
    }

    /** The text that the page shows, as the page tells accessibility services. */
    String pageText() {
        View page = page();
        CharSequence text = page == null ? null : page.getContentDescription();
        return text == null ? "" : text.toString();
    }

    /** The page that the page view draws. */
    ShownPage shownPage() {
        return new ShownPage(page());
    }

    /** The text of scrolling reading, or empty text when none shows. */
    String scrollingText() {
        for (View scroll : views(screen(), v -> v instanceof ScrollView && v.isShown())) {
            for (View text : views(scroll, v -> v instanceof TextView && !(v instanceof Button))) {
                String shown = ((TextView) text).getText().toString();
                if (!shown.isEmpty()) {
                    return shown;
                }
            }
        }
        return "";
    }

    /**
     * The scrolling text from the start of the first line in sight (the text before it may be
     * there for scrolling back); empty text when none shows.
     */
    String scrollingTextInSight() {
        for (View scroll : views(screen(), v -> v instanceof ScrollView && v.isShown())) {
            for (View view : views(scroll, v -> v instanceof TextView && !(v instanceof Button))) {
                TextView text = (TextView) view;
                Layout layout = text.getLayout();
                if (layout != null && text.getText().length() > 0) {
                    int y = Math.max(0, scroll.getScrollY() - text.getTop() - text.getPaddingTop());
                    return text.getText().toString().substring(layout.getLineStart(layout.getLineForVertical(y)));
                }
            }
        }
        return "";
    }

    /** The status line under the page: the book's title and chapter; null when none shows. */
    TextView statusLine() {
        List<View> lines = views(screen(), v -> v instanceof TextView && v.isShown() && ((TextView) v).getText().toString().contains("\u00B7"));
        return lines.isEmpty() ? null : (TextView) lines.get(0);
    }

    String status() {
        TextView line = statusLine();
        return line == null ? "" : line.getText().toString();
    }

    void openBook(String title) {
        await("the shelf", () -> shelf() != null && shelf().getCount() >= 2);
        ListView shelf = shelf();
        for (int i = 0; i < shelf.getCount(); i++) {
            if (shelf.getItemAtPosition(i).toString().startsWith(title + "\n")) {
                shelf.performItemClick(shelf.getChildAt(i), i, i);
                await("the first page of " + title, () -> !pageText().isEmpty());
                return;
            }
        }
        throw new AssertionError("no book " + title + " on the shelf");
    }

    /** Turns the page with a key and waits until another page shows. */
    String turn(boolean forward) {
        String before = pageText();
        key(forward ? KeyEvent.KEYCODE_PAGE_DOWN : KeyEvent.KEYCODE_PAGE_UP);
        await("a page " + (forward ? "after" : "before") + " the one shown", () -> !pageText().isEmpty() && !pageText().equals(before));
        return pageText();
    }

    void key(int code) {
        activity().dispatchKeyEvent(new KeyEvent(KeyEvent.ACTION_DOWN, code));
        activity().dispatchKeyEvent(new KeyEvent(KeyEvent.ACTION_UP, code));
        ShadowLooper.idleMainLooper();
    }

    /**
     * Opens the reading menu, unless it shows already, and presses one of its buttons. A change of
     * settings shows the reader anew (with the menu closed) once its book is ready: the menu key
     * is pressed again until the button shows.
     */
    void menu(String label) {
        await("the menu's " + label, () -> {
            if (button(screen(), label) != null) {
                return true;
            }
            key(KeyEvent.KEYCODE_MENU);
            return button(screen(), label) != null;
        });
        button(screen(), label).performClick();
        ShadowLooper.idleMainLooper();
    }

    /** The shown button with that label, or null. */
    static View button(View root, String label) {
        List<View> found = views(root, v -> v instanceof Button && v.isShown() && label.equals(((Button) v).getText().toString()));
        return found.isEmpty() ? null : found.get(0);
    }

    /** The dialog on top, once one shows. */
    Dialog dialog() {
        await("a dialog", () -> ShadowDialog.getLatestDialog() != null && ShadowDialog.getLatestDialog().isShowing());
        return ShadowDialog.getLatestDialog();
    }

    AlertDialog alert() {
        return (AlertDialog) dialog();
    }

    void press(Dialog dialog, String label) {
        View pressed = button(dialog.getWindow().getDecorView(), label);
        if (pressed == null) {
            throw new AssertionError("the dialog has no " + label);
        }
        pressed.performClick();
        ShadowLooper.idleMainLooper();
    }

    // The life of the process.

    /** Turns the phone: the activity is made again, as without a configChanges entry. */
    ReaderActivity rotate() {
        Configuration turned = new Configuration(activity().getResources().getConfiguration());
        boolean portrait = turned.orientation != Configuration.ORIENTATION_LANDSCAPE;
        RuntimeEnvironment.setQualifiers(portrait ? "+land" : "+port");
        // Without a configChanges entry the system makes the activity anew, and shows its window.
        controller.recreate();
        if (!activity().getWindow().getDecorView().isAttachedToWindow()) {
            controller.visible();
        }
        return activity();
    }

    /** The app is killed in the background and started again from its saved state. */
    ReaderActivity killAndRestore() {
        Bundle saved = new Bundle();
        controller.pause().saveInstanceState(saved).stop();
        controller.destroy();
        controller = null;
        return start(saved);
    }

    /**
     * Back, as the system gives it: from level 33 on to the newest back callback that the app
     * registered (the window's dispatcher keeps them in order), else to the activity.
     */
    void back() {
        OnBackInvokedCallback callback = null;
        if (Build.VERSION.SDK_INT >= 33) {
            List<Pair<OnBackInvokedCallback, Integer>> registered =
                    ReflectionHelpers.getField(activity().getOnBackInvokedDispatcher(), "mCallbacks");
            for (Pair<OnBackInvokedCallback, Integer> entry : registered) {
                if (entry.second >= OnBackInvokedDispatcher.PRIORITY_DEFAULT) {
                    callback = entry.first;
                }
            }
        }
        if (callback != null) {
            callback.onBackInvoked();
        } else {
            activity().onBackPressed();
        }
        ShadowLooper.idleMainLooper();
    }
}
