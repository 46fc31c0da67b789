package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.UiModeManager;
import android.content.SharedPreferences;
import android.content.res.Configuration;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import android.view.ViewGroup;
import android.view.WindowManager;
import android.widget.FrameLayout;
import android.widget.Toast;
import com.marrowfen.mobile.quirel.template.book.BookCaches;
import com.marrowfen.mobile.quirel.template.book.PackageConfig;
import com.marrowfen.mobile.quirel.template.book.PackageFiles;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.reading.ReadingPace;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import java.io.File;
import java.io.IOException;
import java.util.Locale;
import java.util.concurrent.ExecutorService;

/**
 * The reader: the list of the app's books under the cover (ShelfScreen), and the open book, shown
 * a page at a time or scrolling (BookScreen and its rooms). The activity keeps the lifecycle and
 * hands on: the session that outlives rotation, the saved state, keys and back, the window's
 * colours and settings. All reading of the package runs on the session's threads, never on the
 * UI thread.
 */
public final class ReaderActivity extends Activity implements ReaderHost {
    private static final String PREFERENCES = "reader";
    private static final String STATE_FOLDER = "folder";
    private static final String STATE_PLACE = "place";
    private static final String STATE_LINKS = "links";
    private static final String STATE_DIALOG = "dialog";
    private static final int CONTRAST_LEVEL = 34;
    private static final int WARM_FILTER_RGB = 0xFF8F00;
    /** At 100 % the veil is this opaque: the text stays readable. */
    private static final float WARM_FILTER_STRENGTH = 0.5f;

    private ReaderSession session;
    private UiText words;
    private ReadingSettings settings;
    private BackNavigation back;
    private FrameLayout root;
    private boolean destroyed;
    private int generation;
    private final DialogMemory dialogs = new DialogMemory();
    private ShelfScreen shelf;
    private BookScreen book;
    /** The listener to the system's contrast, a UiModeManager.ContrastChangeListener; typed loosely for older levels. */
    private Object contrastChanges;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        words = UiText.forLocale(Locale.getDefault());
        back = new BackNavigation(this, this::goBack);
        book = new BookScreen(this);
        shelf = new ShelfScreen(this, entry -> book.open(entry,
                Place.decode(preferences().getString(BookScreen.placeKey(entry.folder), null))));
        root = new FrameLayout(this);
        setContentView(root);
        SystemBars.drawEdgeToEdge(this, root);
        session = (ReaderSession) getLastNonConfigurationInstance();
        if (session != null) {
            begin(savedInstanceState);
        } else {
            startSession(savedInstanceState);
        }
    }

    /** Opens the package off the UI thread: the cover and background are decoded there too. */
    private void startSession(final Bundle savedInstanceState) {
        new Thread(() -> {
            ReaderSession opened = null;
            IOException failure = null;
            try {
                opened = newSession();
            } catch (IOException e) {
                failure = e;
            }
            final ReaderSession started = opened;
            final IOException problem = failure;
            runOnUiThread(() -> {
                if (destroyed) {
                    if (started != null) {
                        started.close();
                    }
                } else if (started == null) {
                    report(problem);
                    finish();
                } else {
                    session = started;
                    begin(savedInstanceState);
                }
            });
        }, "reader-start").start();
    }

    private ReaderSession newSession() throws IOException {
        PackageFiles files = new PackageFiles(getPackageCodePath(), getPackageName());
        PackageConfig config = PackageConfig.parse(files.read("config.ini"));
        int width = getResources().getDisplayMetrics().widthPixels;
        int height = getResources().getDisplayMetrics().heightPixels;
        // Opened and loaded here, off the UI thread: the first use of the preferences reads the disk.
        SharedPreferences preferences = getApplicationContext().getSharedPreferences(PREFERENCES, MODE_PRIVATE);
        preferences.getAll();
        File cache = BookCaches.forPackage(new File(getCacheDir(), "books"), new File(getPackageCodePath()));
        return new ReaderSession(files, new Shelf(files, config), new PageStyle(config, files, width, height),
                AboutApp.of(config, words.collectsNothing), preferences, cache);
    }

    /**
     * Shows the book being read when the app was left (or rotated), else the book list. A book
     * that was still opening when the app last ended (it may have crashed it) waits on the list.
     */
    private void begin(Bundle savedInstanceState) {
        followContrast();
        settings = ReadingSettings.decode(preferences().getString(MenuBar.SETTINGS_KEY, null));
        book.pace = ReadingPace.decode(preferences().getString(BookScreen.PACE, null));
        String unfinished = preferences().getString(BookScreen.OPENING, null);
        if (savedInstanceState == null && unfinished != null) {
            preferences().edit().remove(BookScreen.OPENING).remove(BookScreen.LAST_BOOK).apply();
        }
        String folder = savedInstanceState != null ? savedInstanceState.getString(STATE_FOLDER)
                : unfinished != null ? null : preferences().getString(BookScreen.LAST_BOOK, null);
        Shelf.Entry entry = folder == null ? null : session.shelf.entry(folder);
        if (savedInstanceState != null) {
            dialogs.restore(savedInstanceState.getString(STATE_DIALOG));
            if (entry != null) {
                book.links.restore(savedInstanceState.getString(STATE_LINKS));
            }
        }
        if (entry != null) {
            Place kept = savedInstanceState != null ? Place.decode(savedInstanceState.getString(STATE_PLACE))
                    : Place.decode(preferences().getString(BookScreen.placeKey(folder), null));
            book.open(entry, kept);
        } else {
            showShelf();
        }
    }

    @Override
    public Object onRetainNonConfigurationInstance() {
        return session;
    }

    @Override
    protected void onSaveInstanceState(Bundle outState) {
        super.onSaveInstanceState(outState);
        Place place = session == null ? null : book.keptPlace();
        if (place != null) {
            outState.putString(STATE_FOLDER, session.openEntry.folder);
            outState.putString(STATE_PLACE, place.encode());
            outState.putString(STATE_LINKS, book.links.encode());
        }
        String dialog = dialogs.save();
        if (dialog != null) {
            outState.putString(STATE_DIALOG, dialog);
        }
    }

    @Override
    protected void onPause() {
        super.onPause();
        book.keepPlace();
    }

    @Override
    protected void onDestroy() {
        destroyed = true;
        stopFollowingContrast();
        if (session != null && session.aloud != null && !isChangingConfigurations()) {
            session.aloud.stop();
        }
        dialogs.dismiss();
        book.marks.dismiss();
        if (session != null && !isChangingConfigurations()) {
            session.close();
        }
        super.onDestroy();
    }

    @SuppressWarnings("deprecation") // from level 33 on, back comes through BackNavigation
    @Override
    public void onBackPressed() {
        if (back.handlesBack()) {
            goBack();
        } else {
            super.onBackPressed();
        }
    }

    private void goBack() {
        if (session != null) {
            book.back();
        }
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        boolean volume = keyCode == KeyEvent.KEYCODE_VOLUME_DOWN || keyCode == KeyEvent.KEYCODE_VOLUME_UP;
        if (book.showing() && settings.paged && (settings.volumeKeys || !volume)) {
            if (keyCode == KeyEvent.KEYCODE_VOLUME_DOWN || keyCode == KeyEvent.KEYCODE_DPAD_RIGHT
                    || keyCode == KeyEvent.KEYCODE_PAGE_DOWN || keyCode == KeyEvent.KEYCODE_SPACE) {
                book.turn(true);
                return true;
            }
            if (keyCode == KeyEvent.KEYCODE_VOLUME_UP || keyCode == KeyEvent.KEYCODE_DPAD_LEFT
                    || keyCode == KeyEvent.KEYCODE_PAGE_UP) {
                book.turn(false);
                return true;
            }
        }
        if (keyCode == KeyEvent.KEYCODE_MENU && book.showing()) {
            book.menu.toggle();
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    // The system's contrast setting (from level 34 on; below it the system has none to follow).

    /** Shows text with the contrast the system asks for now, and again whenever it changes. */
    private void followContrast() {
        if (Build.VERSION.SDK_INT < CONTRAST_LEVEL) {
            return;
        }
        UiModeManager modes = (UiModeManager) getSystemService(UI_MODE_SERVICE);
        session.style.setRaisedContrast(modes.getContrast() > 0);
        UiModeManager.ContrastChangeListener listener = contrast -> {
            if (!destroyed && session.style.hasRaisedContrast() != contrast > 0) {
                session.style.setRaisedContrast(contrast > 0);
                showAgain();
            }
        };
        contrastChanges = listener;
        modes.addContrastChangeListener(getMainExecutor(), listener);
    }

    private void stopFollowingContrast() {
        if (Build.VERSION.SDK_INT >= CONTRAST_LEVEL && contrastChanges != null) {
            ((UiModeManager) getSystemService(UI_MODE_SERVICE))
                    .removeContrastChangeListener((UiModeManager.ContrastChangeListener) contrastChanges);
        }
    }

    /** Shows the screen shown anew, in the colours now wanted. */
    private void showAgain() {
        if (book.showing()) {
            book.showAgain();
        } else if (session.openBook == null) {
            showShelf();
        }
    }

    // The port the screens use.

    @Override
    public Activity activity() {
        return this;
    }

    @Override
    public ReaderSession session() {
        return session;
    }

    @Override
    public UiText words() {
        return words;
    }

    @Override
    public ReadingSettings settings() {
        return settings;
    }

    @Override
    public ReadingSettings.Theme theme() {
        int night = getResources().getConfiguration().uiMode & Configuration.UI_MODE_NIGHT_MASK;
        return settings.shownTheme(night == Configuration.UI_MODE_NIGHT_YES);
    }

    /** Loaded when the session started, off the UI thread. */
    @Override
    public SharedPreferences preferences() {
        return session.preferences;
    }

    @Override
    public DialogMemory dialogs() {
        return dialogs;
    }

    @Override
    public int generation() {
        return generation;
    }

    @Override
    public boolean destroyed() {
        return destroyed;
    }

    @Override
    public void onWorker(ExecutorService thread, final Task task) {
        final int asked = generation;
        thread.execute(() -> {
            Runnable result;
            boolean failed = false;
            try {
                result = task.run();
            } catch (IOException e) {
                result = () -> report(e);
                failed = true;
            } catch (RuntimeException e) {
                // A book this broken shows its problem rather than ending the app.
                result = () -> report(new IOException(e.toString()));
                failed = true;
            } catch (OutOfMemoryError e) {
                // What the failed work held is free again: the app goes on.
                result = () -> report(new IOException(words.outOfMemory));
                failed = true;
            }
            final Runnable onUi = result;
            // A failure of work for a screen that has since gone (a book closed meanwhile) is no news.
            final boolean failure = failed;
            onUi(() -> {
                if (!(failure && asked != generation)) {
                    onUi.run();
                }
            });
        });
    }

    @Override
    public void onUi(final Runnable action) {
        runOnUiThread(() -> {
            if (!destroyed) {
                action.run();
            }
        });
    }

    @Override
    public void report(IOException problem) {
        Toast.makeText(this, words.cannotOpen + problem.getMessage(), Toast.LENGTH_LONG).show();
    }

    @Override
    public void newScreen() {
        generation++;
        book.clear();
    }

    @Override
    public void showScreen(View screen, ReadingSettings.Theme theme) {
        root.removeAllViews();
        root.setBackground(session.style.pageBackground(getResources(), theme));
        root.addView(screen);
        if (settings.warmth > 0) {
            // An amber veil over everything, touch-through and unseen by screen readers.
            View warm = new View(this);
            warm.setBackgroundColor(Math.round(settings.warmth * 2.55f * WARM_FILTER_STRENGTH) << 24 | WARM_FILTER_RGB);
            warm.setImportantForAccessibility(View.IMPORTANT_FOR_ACCESSIBILITY_NO);
            root.addView(warm, new FrameLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, ViewGroup.LayoutParams.MATCH_PARENT));
        }
        applyWindowSettings();
        SystemBars.setLightBars(this, root, session.style.isLight(theme));
    }

    @Override
    public void wantBack(boolean wanted) {
        back.setWanted(wanted);
    }

    @Override
    public void showShelf() {
        shelf.show();
    }

    @Override
    public int dp(int value) {
        return Math.round(value * getResources().getDisplayMetrics().density);
    }

    /** Keeps the screen on, and sets the window's own brightness (never the system's), as chosen. */
    private void applyWindowSettings() {
        if (settings.keepScreenOn) {
            getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        } else {
            getWindow().clearFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        }
        WindowManager.LayoutParams attributes = getWindow().getAttributes();
        attributes.screenBrightness = settings.brightness == 0 ? WindowManager.LayoutParams.BRIGHTNESS_OVERRIDE_NONE
                : settings.brightness / 100f;
        getWindow().setAttributes(attributes);
    }
}
