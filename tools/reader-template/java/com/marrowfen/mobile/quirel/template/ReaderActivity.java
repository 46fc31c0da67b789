package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.app.AlertDialog;
import android.app.Dialog;
import android.app.UiModeManager;
import android.content.DialogInterface;
import android.content.Intent;
import android.content.SharedPreferences;
import android.content.pm.PackageManager;
import android.content.res.Configuration;
import android.graphics.Bitmap;
import android.graphics.Typeface;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.os.SystemClock;
import android.text.Layout;
import android.text.Spannable;
import android.text.SpannableStringBuilder;
import android.text.Spanned;
import android.text.TextPaint;
import android.text.method.LinkMovementMethod;
import android.text.style.BackgroundColorSpan;
import android.util.DisplayMetrics;
import android.util.TypedValue;
import android.view.Gravity;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;
import android.view.ViewGroup;
import android.view.WindowManager;
import android.widget.AdapterView;
import android.widget.ArrayAdapter;
import android.widget.Button;
import android.widget.FrameLayout;
import android.widget.HorizontalScrollView;
import android.widget.ImageView;
import android.widget.LinearLayout;
import android.widget.ListView;
import android.widget.ScrollView;
import android.widget.SeekBar;
import android.widget.TextView;
import android.widget.Toast;
import java.io.File;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.RejectedExecutionException;

/**
 * The reader: the list of the app's books under the cover, and the open book, shown a page at a
 * time or scrolling. The place in each book is kept on every page turn and survives rotation,
 * theme and font changes; the last book read opens directly. All reading of the package runs
 * on the session's threads, never on the UI thread.
 */
public final class ReaderActivity extends Activity {
    private static final String PREFERENCES = "reader";
    private static final String LAST_BOOK = "last_book";
    /** The book being opened until its first page shows: one that never showed is not reopened at start. */
    private static final String OPENING = "opening";
    private static final String SETTINGS = "settings";
    private static final String PACE = "pace";
    private static final String STATE_FOLDER = "folder";
    private static final String STATE_PLACE = "place";
    private static final String STATE_LINKS = "links";
    private static final String STATE_DIALOG = "dialog";
    private static final int PAGE_PADDING_DP = 16;
    private static final int SCROLL_CHARS = 20000;
    /** The least width, in dp, that shows two pages side by side. */
    private static final int SPREAD_MIN_DP = 600;
    private static final int NOTIFY_PERMISSION_LEVEL = 33;
    private static final int CONTRAST_LEVEL = 34;
    private static final String NOTIFY_PERMISSION = "android.permission.POST_NOTIFICATIONS";
    private static final int WARM_FILTER_RGB = 0xFF8F00;
    private static final int SPOKEN_ARGB = 0x4400C853;
    /** At 100 % the veil is this opaque: the text stays readable. */
    private static final float WARM_FILTER_STRENGTH = 0.5f;

    private ReaderSession session;
    private UiText words;
    private ReadingSettings settings;
    private BackNavigation back;
    private FrameLayout root;
    private boolean destroyed;
    /** The listener to the system's contrast, a UiModeManager.ContrastChangeListener; typed loosely for older levels. */
    private Object contrastChanges;

    // The open book's screen.
    private Place place;
    private final Deque<Place> linkReturns = new ArrayDeque<Place>();
    /** The open book's contents once known, for naming the chapter read. */
    private List<TocEntry> contents;
    private PageView pageView;
    /** The second page of a spread (two pages side by side), in reading order; null for one page. */
    private PageView secondView;
    private Pager pager;
    /** The pages of the chapter read, as counted for the pager; null until counting starts. */
    private ChapterPages chapterPages;
    private TextView status;
    private LinearLayout menuBar;
    private int generation;
    /** Whether the open book has shown a page, and so may open again at the next start. */
    private boolean shownOnce;
    /** The open book's highlights once checked against its text; null until then. */
    private Highlights highlights;
    /** The text last selected, where it starts and the words before it, for the action chosen on it. */
    private Place selectedPlace;
    private String selectedQuote;
    private String selectedBefore;
    private SelectionActions actions;
    /** The dialog open now, and what it holds in the form that opens it again after a rotation. */
    private Dialog openDialog;
    private DialogState openDialogState;
    /** A dialog to open again once what it shows is ready. */
    private String pendingDialog;
    /** The sentence read aloud now, marked on its page; null when none is. */
    private SpokenSentences.Sentence speaking;
    /** The open book's section lengths once indexed, for the share read and the time left. */
    private long[] sectionLengths;
    private ReadingPace pace;
    /** The page shown last and when, to learn the pace from the next forward turn. */
    private Pager.Page lastPage;
    private Place lastNext;
    private int lastChars;
    private long lastPageAt;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        words = UiText.forLocale(Locale.getDefault());
        actions = new SelectionActions(this, words);
        back = new BackNavigation(this, new Runnable() {
            @Override
            public void run() {
                goBack();
            }
        });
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
        new Thread(new Runnable() {
            @Override
            public void run() {
                ReaderSession opened = null;
                IOException failure = null;
                try {
                    opened = newSession();
                } catch (IOException e) {
                    failure = e;
                }
                final ReaderSession started = opened;
                final IOException problem = failure;
                runOnUiThread(new Runnable() {
                    @Override
                    public void run() {
                        if (destroyed) {
                            if (started != null) {
                                started.close();
                            }
                        } else if (started == null) {
                            Toast.makeText(ReaderActivity.this, words.cannotOpen + problem.getMessage(), Toast.LENGTH_LONG).show();
                            finish();
                        } else {
                            session = started;
                            begin(savedInstanceState);
                        }
                    }
                });
            }
        }, "reader-start").start();
    }

    /**
     * Shows the book being read when the app was left (or rotated), else the book list. A book
     * that was still opening when the app last ended (it may have crashed it) waits on the list.
     */
    private void begin(Bundle savedInstanceState) {
        followContrast();
        settings = ReadingSettings.decode(preferences().getString(SETTINGS, null));
        pace = ReadingPace.decode(preferences().getString(PACE, null));
        String unfinished = preferences().getString(OPENING, null);
        if (savedInstanceState == null && unfinished != null) {
            preferences().edit().remove(OPENING).remove(LAST_BOOK).apply();
        }
        String folder = savedInstanceState != null ? savedInstanceState.getString(STATE_FOLDER)
                : unfinished != null ? null : preferences().getString(LAST_BOOK, null);
        Shelf.Entry entry = folder == null ? null : session.shelf.entry(folder);
        if (savedInstanceState != null) {
            pendingDialog = savedInstanceState.getString(STATE_DIALOG);
            String links = savedInstanceState.getString(STATE_LINKS);
            if (entry != null && links != null && !links.isEmpty()) {
                for (String kept : links.split(",")) {
                    linkReturns.addLast(Place.decode(kept));
                }
            }
        }
        if (entry != null) {
            Place kept = savedInstanceState != null ? Place.decode(savedInstanceState.getString(STATE_PLACE))
                    : Place.decode(preferences().getString(placeKey(folder), null));
            openBook(entry, kept);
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
        if (session != null && session.openEntry != null && place != null) {
            outState.putString(STATE_FOLDER, session.openEntry.folder);
            outState.putString(STATE_PLACE, currentPlace().encode());
            StringBuilder links = new StringBuilder();
            for (Place back : linkReturns) {
                links.append(links.length() == 0 ? "" : ",").append(back.encode());
            }
            outState.putString(STATE_LINKS, links.toString());
        }
        if (openDialog != null && openDialog.isShowing()) {
            outState.putString(STATE_DIALOG, openDialogState.describe());
        }
    }

    @Override
    protected void onPause() {
        super.onPause();
        keepPlace();
    }

    @Override
    protected void onDestroy() {
        destroyed = true;
        stopFollowingContrast();
        if (session != null && session.aloud != null && !isChangingConfigurations()) {
            session.aloud.stop();
        }
        if (openDialog != null) {
            // Its window goes with the activity's; what it holds was kept for the next one.
            openDialog.dismiss();
        }
        actions.dismiss();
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

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        boolean volume = keyCode == KeyEvent.KEYCODE_VOLUME_DOWN || keyCode == KeyEvent.KEYCODE_VOLUME_UP;
        if (pageView != null && settings.paged && (settings.volumeKeys || !volume)) {
            if (keyCode == KeyEvent.KEYCODE_VOLUME_DOWN || keyCode == KeyEvent.KEYCODE_DPAD_RIGHT
                    || keyCode == KeyEvent.KEYCODE_PAGE_DOWN || keyCode == KeyEvent.KEYCODE_SPACE) {
                turn(true);
                return true;
            }
            if (keyCode == KeyEvent.KEYCODE_VOLUME_UP || keyCode == KeyEvent.KEYCODE_DPAD_LEFT
                    || keyCode == KeyEvent.KEYCODE_PAGE_UP) {
                turn(false);
                return true;
            }
        }
        if (keyCode == KeyEvent.KEYCODE_MENU && menuBar != null) {
            toggleMenu();
            return true;
        }
        return super.onKeyDown(keyCode, event);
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

    private void goBack() {
        if (menuBar != null && menuBar.getVisibility() == View.VISIBLE) {
            menuBar.setVisibility(View.GONE);
        } else if (!linkReturns.isEmpty()) {
            showPlace(linkReturns.pop());
        } else if (session.openBook != null) {
            keepPlace();
            preferences().edit().remove(LAST_BOOK).apply();
            session.closeBook();
            showShelf();
        }
    }

    // The system's contrast setting (from level 34 on; below it the system has none to follow).

    /** Shows text with the contrast the system asks for now, and again whenever it changes. */
    private void followContrast() {
        if (Build.VERSION.SDK_INT < CONTRAST_LEVEL) {
            return;
        }
        UiModeManager modes = (UiModeManager) getSystemService(UI_MODE_SERVICE);
        session.style.setRaisedContrast(modes.getContrast() > 0);
        contrastChanges = new UiModeManager.ContrastChangeListener() {
            @Override
            public void onContrastChanged(float contrast) {
                if (!destroyed && session.style.hasRaisedContrast() != contrast > 0) {
                    session.style.setRaisedContrast(contrast > 0);
                    showAgain();
                }
            }
        };
        modes.addContrastChangeListener(getMainExecutor(), (UiModeManager.ContrastChangeListener) contrastChanges);
    }

    private void stopFollowingContrast() {
        if (Build.VERSION.SDK_INT >= CONTRAST_LEVEL && contrastChanges != null) {
            ((UiModeManager) getSystemService(UI_MODE_SERVICE))
                    .removeContrastChangeListener((UiModeManager.ContrastChangeListener) contrastChanges);
        }
    }

    /** Shows the screen shown anew, in the colours now wanted. */
    private void showAgain() {
        if (pageView != null || scrollText != null) {
            keepPlace();
            showReader(place);
        } else if (session.openBook == null) {
            showShelf();
        }
    }

    // The book list.

    private void showShelf() {
        clearReader();
        back.setWanted(false);
        ReadingSettings.Theme theme = theme();
        LinearLayout page = new LinearLayout(this);
        page.setOrientation(LinearLayout.VERTICAL);
        Bitmap cover = session.style.cover();
        if (cover != null) {
            ImageView image = new ImageView(this);
            image.setImageBitmap(cover);
            image.setAdjustViewBounds(true);
            image.setMaxHeight(getResources().getDisplayMetrics().heightPixels / 3);
            page.addView(image, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, ViewGroup.LayoutParams.WRAP_CONTENT));
        }
        final List<Shelf.Entry> entries = session.shelf.entries();
        List<String> lines = new ArrayList<String>();
        for (Shelf.Entry entry : entries) {
            lines.add(describe(entry));
        }
        final int textColor = session.style.textColor(theme);
        ListView list = new ListView(this);
        list.setAdapter(new ArrayAdapter<String>(this, android.R.layout.simple_list_item_1, lines) {
            @Override
            public View getView(int position, View convertView, ViewGroup parent) {
                TextView view = (TextView) super.getView(position, convertView, parent);
                view.setTextColor(textColor);
                return view;
            }
        });
        list.setOnItemClickListener(new AdapterView.OnItemClickListener() {
            @Override
            public void onItemClick(AdapterView<?> parent, View view, int position, long id) {
                Shelf.Entry entry = entries.get(position);
                openBook(entry, Place.decode(preferences().getString(placeKey(entry.folder), null)));
            }
        });
        page.addView(list, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, 0, 1f));
        Button about = newButton(words.about, new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                showAbout();
            }
        });
        LinearLayout.LayoutParams corner = new LinearLayout.LayoutParams(ViewGroup.LayoutParams.WRAP_CONTENT,
                ViewGroup.LayoutParams.WRAP_CONTENT);
        corner.gravity = Gravity.END;
        page.addView(about, corner);
        showScreen(page, theme);
        reopenDialog();
    }

    private void showAbout() {
        final AboutApp about = session.about;
        TextView text = new TextView(this);
        text.setTextSize(TypedValue.COMPLEX_UNIT_SP, 16);
        text.setText(about.describe(words, BookInfo.APP_NAME, session.shelf.entries()));
        text.setTextIsSelectable(true);
        int padding = dp(PAGE_PADDING_DP);
        text.setPadding(padding, padding, padding, padding);
        ScrollView scroll = new ScrollView(this);
        scroll.addView(text);
        AlertDialog.Builder dialog = new AlertDialog.Builder(this).setTitle(words.about).setView(scroll)
                .setPositiveButton(words.close, null);
        if (about.privacyUrl != null) {
            dialog.setNeutralButton(words.openPolicy, new DialogInterface.OnClickListener() {
                @Override
                public void onClick(DialogInterface shown, int which) {
                    openWebPage(about.privacyUrl);
                }
            });
        }
        remember(dialog.show(), fixed(ABOUT_NAME));
    }

    private void openWebPage(String address) {
        try {
            startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
        } catch (RuntimeException noBrowser) {
            // ActivityNotFoundException: a phone without a browser is told where the page is.
            Toast.makeText(this, address, Toast.LENGTH_LONG).show();
        }
    }

    private static String describe(Shelf.Entry entry) {
        StringBuilder line = new StringBuilder(entry.title);
        if (!entry.author.isEmpty() || !entry.date.isEmpty()) {
            line.append('\n').append(entry.author);
            if (!entry.author.isEmpty() && !entry.date.isEmpty()) {
                line.append("  ");
            }
            line.append(entry.date);
        }
        return line.toString();
    }

    // The open book.

    private void openBook(final Shelf.Entry entry, final Place at) {
        final int opening = ++generation;
        onWorker(session.pages, new Task() {
            @Override
            public Runnable run() {
                final Book book;
                boolean reopened = session.openEntry == entry && session.openBook != null;
                try {
                    if (!reopened) {
                        // Written at once (this is no UI thread) so that a crash while opening is remembered.
                        preferences().edit().putString(OPENING, entry.folder).commit();
                    }
                    book = reopened ? session.openBook
                            : VariantBook.of(session.shelf.open(entry, session.cacheFolder), shownForm());
                } catch (IOException e) {
                    return cannotOpen(e);
                } catch (RuntimeException e) {
                    return cannotOpen(new IOException(e.toString()));
                } catch (OutOfMemoryError e) {
                    return cannotOpen(new IOException(words.outOfMemory));
                }
                return new Runnable() {
                    @Override
                    public void run() {
                        if (opening != generation) {
                            return;
                        }
                        if (session.openBook != book) {
                            session.closeBook();
                            contents = null;
                            shownOnce = false;
                            highlights = null;
                            sectionLengths = null;
                        }
                        session.openEntry = entry;
                        session.openBook = book;
                        if (highlights == null) {
                            loadHighlights(entry, book);
                        }
                        prepareInBackground(book);
                        showReader(at);
                    }
                };
            }
        });
    }

    /**
     * Reads the book's highlights and finds their words in its text (an update of the app may
     * have moved them), then paints them on the page shown.
     */
    private void loadHighlights(final Shelf.Entry entry, final Book book) {
        final String kept = preferences().getString(highlightsKey(entry.folder), null);
        session.background.execute(new Runnable() {
            @Override
            public void run() {
                final Highlights loaded = Highlights.decode(kept);
                try {
                    loaded.anchor(book.searchView(), session.variants(ChineseVariants.TO_SIMPLIFIED));
                } catch (IOException unreadable) {
                    // Those not checked yet are shown where they were kept.
                } catch (RuntimeException unreadable) {
                    // As above.
                }
                runOnUiThread(new Runnable() {
                    @Override
                    public void run() {
                        if (!destroyed && session.openBook == book) {
                            highlights = loaded;
                            paintMarks();
                            reopenDialog();
                        }
                    }
                });
            }
        });
    }

    private void keepHighlights() {
        preferences().edit().putString(highlightsKey(session.openEntry.folder), highlights.encode()).apply();
        paintMarks();
    }

    /** The highlights that fall on the page shown. */
    private void paintMarks() {
        for (PageView view : pageViews()) {
            paintMarks(view);
        }
        paintScrollMarks();
    }

    /** In continuous scrolling, the highlights and the sentence read aloud, as on a page. */
    private void paintScrollMarks() {
        if (scrollText == null || scrollSegments == null || !(scrollText.getText() instanceof Spannable)) {
            return;
        }
        Spannable text = (Spannable) scrollText.getText();
        for (Object old : scrollMarks) {
            text.removeSpan(old);
        }
        scrollMarks.clear();
        if (highlights != null) {
            for (Highlights.Highlight h : highlights.all()) {
                if (h.found) {
                    markScroll(text, h.start.section, h.start.offset, h.end(), h.colour.argb);
                }
            }
        }
        if (speaking != null) {
            markScroll(text, speaking.start.section, speaking.start.offset, speaking.end, SPOKEN_ARGB);
        }
    }

    /** A long press on the scrolling text selects the sentence under the finger, as on a page. */
    private void selectInScroll(float x, float y) {
        if (scrollSegments == null || !(scrollText.getText() instanceof Spannable)) {
            return;
        }
        Spannable text = (Spannable) scrollText.getText();
        String shown = text.toString();
        int[] sentence = Sentences.around(shown, scrollText.getOffsetForPosition(x, y));
        if (sentence[1] <= sentence[0]) {
            return;
        }
        unselectScroll();
        scrollSelection = new BackgroundColorSpan(PageView.SELECTION_ARGB);
        text.setSpan(scrollSelection, sentence[0], sentence[1], Spanned.SPAN_EXCLUSIVE_EXCLUSIVE);
        boolean low = y - scrollView.getScrollY() > scrollView.getHeight() / 2f;
        selected(shown, sentence[0], sentence[1], scrollSegments.placeAt(sentence[0]), low);
    }

    private void unselectScroll() {
        if (scrollSelection != null && scrollText != null && scrollText.getText() instanceof Spannable) {
            ((Spannable) scrollText.getText()).removeSpan(scrollSelection);
        }
        scrollSelection = null;
    }

    private void markScroll(Spannable text, int section, long from, long to, int argb) {
        int[] range = scrollSegments.textRange(section, from, to);
        if (range != null && range[1] <= scrollText.length()) {
            BackgroundColorSpan mark = new BackgroundColorSpan(argb);
            text.setSpan(mark, range[0], range[1], Spanned.SPAN_EXCLUSIVE_EXCLUSIVE);
            scrollMarks.add(mark);
        }
    }

    private void paintMarks(PageView view) {
        Pager.Page page = view.page();
        if (page == null) {
            return;
        }
        List<PageMarks.Mark> marks = new ArrayList<PageMarks.Mark>();
        long from = page.start.offset;
        for (Highlights.Highlight h : highlights == null ? new ArrayList<Highlights.Highlight>() : highlights.within(page.start.section, from, from + page.lines.end)) {
            marks.add(mark(page, h.start.offset, h.end(), h.colour.argb));
        }
        if (speaking != null && speaking.start.section == page.start.section) {
            marks.add(mark(page, speaking.start.offset, speaking.end, SPOKEN_ARGB));
        }
        view.setMarks(marks);
    }

    private static PageMarks.Mark mark(Pager.Page page, long start, long end, int argb) {
        long from = page.start.offset;
        return new PageMarks.Mark((int) Math.max(0, Math.min(page.lines.end, start - from)),
                (int) Math.max(0, Math.min(page.lines.end, end - from)), argb);
    }

    /** Offers the actions on the text selected on a page, in a panel away from it. */
    private void selected(Pager.Page page, int from, int to, boolean low) {
        selected(page.lines.runs.text().text(), from, to, new Place(page.start.section, page.start.offset + from), low);
    }

    /** Offers the actions on [from, to) of a text shown, which starts at a place of the book. */
    private void selected(String shown, int from, int to, Place at, boolean low) {
        selectedPlace = at;
        selectedQuote = shown.substring(from, to);
        selectedBefore = shown.substring(Math.max(0, from - Highlights.CONTEXT), from);
        String text = selectedQuote.replace(String.valueOf(StyledText.OBJECT), "");
        actions.show(text, new SelectionActions.Reader() {
            @Override
            public void search(String phrase) {
                showSearch(phrase);
            }

            @Override
            public void highlight(Highlights.Colour colour) {
                Highlights.Highlight chosen = selectedHighlight(colour);
                if (chosen != null) {
                    highlights.add(chosen);
                    keepHighlights();
                }
            }

            @Override
            public void writeNote() {
                Highlights.Highlight chosen = selectedHighlight(Highlights.Colour.YELLOW);
                if (chosen != null) {
                    editNote(chosen);
                }
            }

            @Override
            public void done() {
                for (PageView view : pageViews()) {
                    view.clearSelection();
                }
                unselectScroll();
            }
        }, low);
    }

    /** A highlight of the text selected last; null while the book's highlights are not loaded. */
    private Highlights.Highlight selectedHighlight(Highlights.Colour colour) {
        if (highlights == null || selectedPlace == null || session.openBook == null) {
            Toast.makeText(this, words.indexing, Toast.LENGTH_SHORT).show();
            return null;
        }
        return new Highlights.Highlight(selectedPlace, selectedQuote, selectedBefore, colour, "", true);
    }

    /** The note editor for a highlight, kept or new, starting from a draft of it. */
    private void editNote(Highlights.Highlight draft) {
        final HighlightsDialog.Editor editor = new HighlightsDialog(this, words, actions).edit(highlights,
                highlights.keptOr(draft), draft, highlightsReader());
        remember(editor.dialog, new DialogState() {
            @Override
            public String describe() {
                return NOTE + "\t" + editor.draft();
            }
        });
    }

    /**
     * Starts reading aloud from the place shown, in a service that goes on with the screen off;
     * while reading, offers to pause or resume, stop now or at a chosen time.
     */
    private void readAloud() {
        menuBar.setVisibility(View.GONE);
        if (session.aloud == null) {
            askToNotify();
            Place from = currentPlace();
            session.aloud = new ReadAloud(getApplicationContext(), session.pages, session.openBook, from, aloudListener());
            ReadAloudService.start(this, session.aloud, session.openEntry.title, chapterAt(from));
            return;
        }
        final int[] minutes = {0, 0, 15, 30, 60};
        String[] choices = new String[minutes.length];
        choices[0] = session.aloud.isPaused() ? words.resumeReading : words.pauseReading;
        choices[1] = words.stopReading;
        for (int i = 2; i < minutes.length; i++) {
            choices[i] = String.format(Locale.ROOT, words.stopAfter, minutes[i]);
        }
        new AlertDialog.Builder(this).setTitle(words.readAloud).setItems(choices, new DialogInterface.OnClickListener() {
            @Override
            public void onClick(DialogInterface shown, int which) {
                ReadAloud aloud = session.aloud;
                if (aloud == null) {
                    return;
                }
                if (which == 0 && aloud.isPaused()) {
                    aloud.resume();
                } else if (which == 0) {
                    aloud.pause();
                } else if (which == 1) {
                    aloud.stop();
                } else {
                    aloud.stopAfter(minutes[which]);
                }
            }
        }).setNegativeButton(words.cancel, null).show();
    }

    /**
     * From level 33 on the notification that controls reading aloud needs the reader's leave,
     * asked as reading starts; reading goes on without the notification when it is refused.
     */
    private void askToNotify() {
        if (Build.VERSION.SDK_INT >= NOTIFY_PERMISSION_LEVEL
                && checkSelfPermission(NOTIFY_PERMISSION) != PackageManager.PERMISSION_GRANTED) {
            requestPermissions(new String[] {NOTIFY_PERMISSION}, 1);
        }
    }

    /** The chapter's title at a place, as the status line names it. */
    private String chapterAt(Place at) {
        int entry = contents == null ? -1 : TocEntry.indexAt(contents, at);
        return entry >= 0 ? contents.get(entry).title : (at.section + 1) + " / " + session.openBook.sectionCount();
    }

    /** The page follows the sentence read aloud, a turn at a time while it runs on. */
    private ReadAloud.Listener aloudListener() {
        return new ReadAloud.Listener() {
            @Override
            public void speaking(SpokenSentences.Sentence sentence) {
                speaking = sentence;
                ReadAloudService.showChapter(chapterAt(sentence.start));
                Pager.Page page = pageView == null ? null : pageView.page();
                if (page != null && page.start.isAfter(sentence.start)) {
                    // The reader paged back meanwhile: the page goes where the voice is.
                    showPlace(sentence.start);
                } else {
                    followSpeaking();
                }
                paintScrollMarks();
            }

            @Override
            public void stopped(Place resume, boolean failed) {
                session.aloud = null;
                speaking = null;
                paintMarks();
                if (failed) {
                    Toast.makeText(ReaderActivity.this, words.speechUnavailable, Toast.LENGTH_LONG).show();
                }
            }
        };
    }

    /** Turns forward while the sentence read aloud lies beyond the page shown, then marks it there. */
    private void followSpeaking() {
        Pager.Page page = pageView == null ? null : pageView.page();
        if (speaking == null || page == null) {
            return;
        }
        Place next = shownNext();
        if (next != null && !next.isAfter(speaking.start)) {
            showPlace(next);
        } else {
            paintMarks();
        }
    }

    /** A slider over the whole book: where it is let go, the reader goes. */
    private void showProgress() {
        if (sectionLengths == null) {
            Toast.makeText(this, words.indexing, Toast.LENGTH_SHORT).show();
            return;
        }
        final long[] lengths = sectionLengths;
        final int steps = 1000;
        final TextView shown = newText("", 16, session.style.textColor(theme()));
        shown.setGravity(Gravity.CENTER_HORIZONTAL);
        final SeekBar slider = new SeekBar(this);
        slider.setMax(steps);
        slider.setContentDescription(words.progress);
        slider.setMinimumHeight(TouchTarget.minHeight(this));
        LinearLayout column = new LinearLayout(this);
        column.setOrientation(LinearLayout.VERTICAL);
        int padding = dp(PAGE_PADDING_DP);
        column.setPadding(padding, padding, padding, padding);
        column.addView(shown);
        column.addView(slider);
        final AlertDialog dialog = new AlertDialog.Builder(this).setTitle(words.progress).setView(column)
                .setNegativeButton(words.close, null).create();
        slider.setOnSeekBarChangeListener(new SeekBar.OnSeekBarChangeListener() {
            @Override
            public void onProgressChanged(SeekBar bar, int progress, boolean fromUser) {
                shown.setText(String.format(Locale.ROOT, "%.1f%%", progress * 100.0 / steps));
            }

            @Override
            public void onStartTrackingTouch(SeekBar bar) {
                // The place is taken when the slider is let go.
            }

            @Override
            public void onStopTrackingTouch(SeekBar bar) {
                dialog.dismiss();
                goFromMenu(ReadingProgress.placeAt(lengths, bar.getProgress() / (double) steps));
            }
        });
        int at = (int) Math.round(ReadingProgress.fraction(lengths, currentPlace()) * steps);
        slider.setProgress(at);
        shown.setText(String.format(Locale.ROOT, "%.1f%%", at * 100.0 / steps));
        dialog.show();
        remember(dialog, fixed(PROGRESS_NAME));
    }

    private void showHighlights() {
        if (highlights == null) {
            Toast.makeText(this, words.indexing, Toast.LENGTH_SHORT).show();
            return;
        }
        remember(new HighlightsDialog(this, words, actions).show(session.openEntry.title, highlights, contents,
                highlightsReader()), fixed(HIGHLIGHTS_NAME));
    }

    private HighlightsDialog.Reader highlightsReader() {
        return new HighlightsDialog.Reader() {
            @Override
            public void go(Place place) {
                goFromMenu(place);
            }

            @Override
            public void edit(Highlights.Highlight highlight) {
                editNote(highlight);
            }

            @Override
            public void changed() {
                keepHighlights();
            }
        };
    }

    // Dialogs that open again after a rotation or the process's death, as they were.

    /** What an open dialog holds, as text kept in the saved state: its kind, a tab, and its content. */
    private interface DialogState {
        String describe();
    }

    private static final String ABOUT_NAME = "about";
    private static final String CONTENTS_NAME = "contents";
    private static final String BOOKMARKS_NAME = "bookmarks";
    private static final String SETTINGS_NAME = "settings";
    private static final String PROGRESS_NAME = "progress";
    private static final String HIGHLIGHTS_NAME = "highlights";
    private static final String SEARCH = "search";
    private static final String NOTE = "note";
    /** A dialog that opens again from its kind alone. */
    private static DialogState fixed(final String name) {
        return new DialogState() {
            @Override
            public String describe() {
                return name;
            }
        };
    }

    private void remember(Dialog dialog, DialogState state) {
        openDialog = dialog;
        openDialogState = state;
    }

    /** Opens the dialog that was open before the rotation, once what it shows is ready. */
    private void reopenDialog() {
        if (pendingDialog == null) {
            return;
        }
        int tab = pendingDialog.indexOf('\t');
        String kind = tab < 0 ? pendingDialog : pendingDialog.substring(0, tab);
        String content = tab < 0 ? "" : pendingDialog.substring(tab + 1);
        boolean reading = pageView != null || scrollText != null;
        if (kind.equals(ABOUT_NAME) && !reading) {
            pendingDialog = null;
            showAbout();
        } else if (!reading) {
            // The book it belonged to is no longer open.
            pendingDialog = null;
        } else if (kind.equals(CONTENTS_NAME) || kind.equals(BOOKMARKS_NAME) || kind.equals(SETTINGS_NAME)
                || kind.equals(SEARCH)) {
            pendingDialog = null;
            if (kind.equals(CONTENTS_NAME)) {
                showContents();
            } else if (kind.equals(BOOKMARKS_NAME)) {
                showBookmarks();
            } else if (kind.equals(SETTINGS_NAME)) {
                showSettings();
            } else {
                showSearch(content);
            }
        } else if (kind.equals(PROGRESS_NAME) && sectionLengths != null) {
            pendingDialog = null;
            showProgress();
        } else if (highlights != null && (kind.equals(HIGHLIGHTS_NAME) || kind.equals(NOTE))) {
            pendingDialog = null;
            List<Highlights.Highlight> draft = Highlights.decode(content).all();
            if (kind.equals(HIGHLIGHTS_NAME)) {
                showHighlights();
            } else if (!draft.isEmpty()) {
                editNote(draft.get(0));
            }
        }
    }

    private void showSearch(String phrase) {
        final SearchDialog search = new SearchDialog(this, session, words, new SearchDialog.Chosen() {
            @Override
            public void go(Place target) {
                goFromMenu(target);
            }
        });
        remember(search.show(phrase), new DialogState() {
            @Override
            public String describe() {
                return SEARCH + "\t" + search.phrase();
            }
        });
    }

    /** Indexes the book ahead, then names the current chapter in the status line. */
    private void prepareInBackground(final Book book) {
        session.background.execute(new Runnable() {
            @Override
            public void run() {
                try {
                    book.prepare();
                    final List<TocEntry> found = book.contents();
                    final long[] lengths = new long[book.sectionCount()];
                    for (int i = 0; i < lengths.length; i++) {
                        lengths[i] = book.sectionLength(i);
                    }
                    runOnUiThread(new Runnable() {
                        @Override
                        public void run() {
                            if (!destroyed && session.openBook == book) {
                                contents = found;
                                sectionLengths = lengths;
                                updateStatus();
                                reopenDialog();
                            }
                        }
                    });
                } catch (IOException unreadable) {
                    // Pages are still read as far as the book allows.
                } catch (RuntimeException unreadable) {
                    // As above: a broken part of the book costs only its contents.
                } catch (OutOfMemoryError tooBig) {
                    // As above; the memory held while indexing is free again.
                }
            }
        });
    }

    private void showReader(Place at) {
        clearReader();
        back.setWanted(true);
        place = at;
        ReadingSettings.Theme theme = theme();
        FrameLayout screen = new FrameLayout(this);
        LinearLayout column = new LinearLayout(this);
        column.setOrientation(LinearLayout.VERTICAL);
        int padding = dp(PAGE_PADDING_DP);
        View body = settings.paged ? newPageView(padding) : newScrollView(padding);
        column.addView(body, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, 0, 1f));
        status = newText("", 12, session.style.textColor(theme));
        status.setGravity(Gravity.CENTER_HORIZONTAL);
        status.setSingleLine(true);
        column.addView(status);
        screen.addView(column);
        menuBar = newMenuBar(theme);
        menuBar.setVisibility(View.GONE);
        // Five buttons may not fit a narrow phone side by side.
        HorizontalScrollView menuScroll = new HorizontalScrollView(this);
        menuScroll.addView(menuBar);
        screen.addView(menuScroll, new FrameLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT,
                ViewGroup.LayoutParams.WRAP_CONTENT, Gravity.TOP));
        showScreen(screen, theme);
        if (session.aloud != null) {
            session.aloud.setListener(aloudListener());
        }
        reopenDialog();
        if (!settings.paged) {
            loadScrollWindow(place);
        }
    }

    /** One page, or in landscape on a wide screen (when the reader wants it) a spread of two. */
    private View newPageView(int padding) {
        pageView = newPage(padding, true);
        DisplayMetrics display = getResources().getDisplayMetrics();
        boolean wide = display.widthPixels > display.heightPixels && display.widthPixels / display.density >= SPREAD_MIN_DP;
        if (!settings.twoPages || !wide) {
            return pageView;
        }
        secondView = newPage(padding, false);
        // Vertical books read right to left: their first page stands on the right.
        boolean firstOnRight = settings.vertical || session.openBook.isVertical();
        PageView left = firstOnRight ? secondView : pageView;
        PageView right = firstOnRight ? pageView : secondView;
        left.setSpread(0, display.widthPixels);
        right.setSpread(display.widthPixels / 2, display.widthPixels);
        LinearLayout spread = new LinearLayout(this);
        spread.addView(left, new LinearLayout.LayoutParams(0, ViewGroup.LayoutParams.MATCH_PARENT, 1f));
        spread.addView(right, new LinearLayout.LayoutParams(0, ViewGroup.LayoutParams.MATCH_PARENT, 1f));
        return spread;
    }

    /** The page views shown, in reading order. */
    private List<PageView> pageViews() {
        List<PageView> views = new ArrayList<PageView>();
        if (pageView != null) {
            views.add(pageView);
        }
        if (secondView != null) {
            views.add(secondView);
        }
        return views;
    }

    /** Where the page after those shown starts; null at the book's end. */
    private Place shownNext() {
        Pager.Page last = secondView != null && secondView.page() != null ? secondView.page() : pageView.page();
        return last == null ? null : last.next;
    }

    /** A page view; only the first of a spread lays the pages out when the room changes. */
    private PageView newPage(int padding, final boolean first) {
        PageView view = new PageView(this, new PageView.Turns() {
            @Override
            public void turn(boolean forward) {
                ReaderActivity.this.turn(forward);
            }

            @Override
            public void showMenu() {
                toggleMenu();
            }

            @Override
            public void resized(int width, int height) {
                if (first) {
                    newPager(width, height);
                    showPlace(place);
                }
            }

            @Override
            public void follow(String reference, boolean note) {
                followLink(reference, note);
            }

            @Override
            public void selected(Pager.Page page, int from, int to, boolean low) {
                ReaderActivity.this.selected(page, from, to, low);
            }

            @Override
            public void unselected() {
                actions.dismiss();
            }
        });
        view.setPadding(padding, padding, padding, padding / 2);
        view.setTapZones(settings.taps);
        return view;
    }

    private void newPager(int width, int height) {
        TextPaint paint = new TextPaint(TextPaint.ANTI_ALIAS_FLAG);
        paint.setTextSize(TypedValue.applyDimension(TypedValue.COMPLEX_UNIT_SP, settings.fontSp, getResources().getDisplayMetrics()));
        ReadingSettings.Theme theme = theme();
        paint.setColor(session.style.textColor(theme));
        paint.linkColor = session.style.linkColor(theme);
        PageImages images = new PageImages(session.openBook, getResources(), width, height);
        paint.setTypeface(settings.serif ? Typeface.SERIF : Typeface.SANS_SERIF);
        BookFonts fonts = settings.publisherFonts ? new BookFonts(session.openBook, session.cacheFolder) : null;
        PagePainter painter = new PagePainter(paint, images, fonts, session.style.linkColor(theme));
        // Text books get the reader's first-line indent; an EPUB's paragraphs are indented as its styles say.
        float indent = session.openBook.isPlainText() ? settings.indentEm : 0f;
        forgetChapterPages();
        pager = new Pager(session.openBook, painter, new PageComposer.Settings(width, height, paint.getTextSize(),
                settings.spacing, settings.paragraphSpacing, indent, settings.justify, settings.compressPunctuation,
                settings.vertical || session.openBook.isVertical()));
    }

    /** Shows the page at a place: the page view's page, or the scrolling window from there. */
    private void showPlace(final Place at) {
        if (!settings.paged) {
            loadScrollWindow(at);
            return;
        }
        final Pager using = pager;
        if (using == null) {
            place = at;
            return;
        }
        final int showing = generation;
        onWorker(session.pages, new Task() {
            @Override
            public Runnable run() throws IOException {
                final Pager.Page page = using.pageAt(at);
                final Pager.Page second = secondView == null || page == null || page.next == null ? null : using.pageAt(page.next);
                return new Runnable() {
                    @Override
                    public void run() {
                        if (showing == generation && page != null && pageView != null) {
                            place = page.start;
                            learnPace(page, second);
                            pageView.show(page);
                            if (secondView != null) {
                                secondView.show(second);
                            }
                            paintMarks();
                            followSpeaking();
                            shown();
                            updateStatus();
                        }
                    }
                };
            }
        });
    }

    /** Pages that follow those shown before tell how long those took to read. */
    private void learnPace(Pager.Page page, Pager.Page second) {
        long now = SystemClock.uptimeMillis();
        // Pages that follow the voice tell the speech engine's pace, not the reader's.
        if (lastPage != null && page.start.equals(lastNext) && session.aloud == null) {
            pace.pageRead(lastChars, now - lastPageAt);
            preferences().edit().putString(PACE, pace.encode()).apply();
        }
        lastPage = page;
        lastNext = second != null ? second.next : page.next;
        lastChars = page.lines.end + (second != null ? second.lines.end : 0);
        lastPageAt = now;
    }

    private void turn(final boolean forward) {
        Pager.Page page = pageView == null ? null : pageView.page();
        final Pager using = pager;
        if (page == null || using == null) {
            return;
        }
        final Place next = forward ? shownNext() : null;
        if (forward && next == null) {
            return;
        }
        final Place from = page.start;
        final boolean spread = secondView != null;
        // Both ways go through the page thread: a change of settings made before the turn lays the
        // reader out anew first, and the turn then shows in the new layout instead of being
        // dropped with the old one.
        onWorker(session.pages, new Task() {
            @Override
            public Runnable run() throws IOException {
                Place target = next;
                if (!forward) {
                    Place back = using.placeBefore(from);
                    // A spread goes back two pages, or to the book's start.
                    Place further = spread && back != null ? using.placeBefore(back) : null;
                    target = further != null ? further : back;
                }
                final Place shown = target;
                return new Runnable() {
                    @Override
                    public void run() {
                        if (shown != null) {
                            showPlace(shown);
                        }
                    }
                };
            }
        });
    }

    // Continuous scrolling: windows of text from the place, more added as the reader nears either end.

    private BookScrollView scrollView;
    private TextView scrollText;
    private ScrollSegments scrollSegments;
    /** The selection painted on the scrolling text; null when there is none. */
    private BackgroundColorSpan scrollSelection;
    /** The highlight spans painted on the scrolling text, removed before it is painted anew. */
    private final List<Object> scrollMarks = new ArrayList<Object>();
    /** Whether a window is being read, so that only one is added at a time. */
    private boolean scrollLoading;
    /** Whether the text holds the book's start, or its end: nothing more is asked for there. */
    private boolean scrollAtStart;
    private boolean scrollAtEnd;
    /** The place scrolling began at: while its line is in sight it is the place, not that line's start. */
    private Place scrollAnchor;

    private View newScrollView(int padding) {
        scrollText = newText("", settings.fontSp, session.style.textColor(theme()));
        scrollText.setTypeface(settings.serif ? Typeface.SERIF : Typeface.SANS_SERIF);
        scrollText.setLineSpacing(0f, settings.spacing);
        scrollText.setLinkTextColor(session.style.linkColor(theme()));
        scrollText.setMovementMethod(LinkMovementMethod.getInstance());
        scrollText.setPadding(padding, padding, padding, padding);
        final float[] pressed = new float[2];
        scrollText.setOnTouchListener(new View.OnTouchListener() {
            @Override
            public boolean onTouch(View view, MotionEvent event) {
                if (event.getAction() == MotionEvent.ACTION_DOWN) {
                    pressed[0] = event.getX();
                    pressed[1] = event.getY();
                }
                return false;
            }
        });
        scrollText.setOnLongClickListener(new View.OnLongClickListener() {
            @Override
            public boolean onLongClick(View view) {
                selectInScroll(pressed[0], pressed[1]);
                return true;
            }
        });
        scrollView = new BookScrollView(this, new BookScrollView.Ends() {
            @Override
            public void nearStart() {
                extendScroll(false);
            }

            @Override
            public void nearEnd() {
                extendScroll(true);
            }
        });
        scrollView.addView(scrollText);
        return scrollView;
    }

    /** The room for text, from the display: the screen may not be laid out yet. */
    private int[] scrollRoom() {
        return new int[] {Math.max(1, getResources().getDisplayMetrics().widthPixels - 2 * dp(PAGE_PADDING_DP)),
            Math.max(1, getResources().getDisplayMetrics().heightPixels - 2 * dp(PAGE_PADDING_DP))};
    }

    /** A window of the book as the scrolling text shows it, with its pictures and links. Reads the book. */
    private CharSequence scrollSpans(StyledText slice, int[] room) {
        return PageSpans.of(slice, new PageImages(session.openBook, getResources(), room[0], room[1]), new PageSpans.Links() {
            @Override
            public void open(String reference, boolean note) {
                followLink(reference, note);
            }
        }, session.style.linkColor(theme()), room[0] / 16);
    }

    private void loadScrollWindow(final Place at) {
        if (scrollText == null) {
            return;
        }
        final int showing = generation;
        final int[] room = scrollRoom();
        scrollLoading = true;
        onWorker(session.pages, new Task() {
            @Override
            public Runnable run() throws IOException {
                final CharSequence text = scrollSpans(session.openBook.slice(at.section, at.offset, SCROLL_CHARS), room);
                return new Runnable() {
                    @Override
                    public void run() {
                        if (showing != generation || scrollText == null) {
                            return;
                        }
                        scrollSegments = new ScrollSegments(at, text.length());
                        scrollAnchor = at;
                        scrollLoading = false;
                        scrollAtStart = false;
                        scrollAtEnd = false;
                        place = at;
                        scrollText.setText(text);
                        paintScrollMarks();
                        scrollView.scrollTo(0, 0);
                        shown();
                        updateStatus();
                    }
                };
            }
        });
    }

    /**
     * Adds the window after the text (or before it) and, beyond ScrollSegments.MOST windows,
     * drops one at the other end; the text in sight stays where it is.
     */
    private void extendScroll(final boolean forward) {
        final ScrollSegments segments = scrollSegments;
        if (scrollLoading || segments == null || (forward ? scrollAtEnd : scrollAtStart)) {
            return;
        }
        scrollLoading = true;
        final int showing = generation;
        final int[] room = scrollRoom();
        final Book book = session.openBook;
        session.pages.execute(new Runnable() {
            @Override
            public void run() {
                Place start = null;
                CharSequence read = null;
                try {
                    if (forward) {
                        start = segments.following(book);
                        read = start == null ? null : scrollSpans(book.slice(start.section, start.offset, SCROLL_CHARS), room);
                    } else {
                        long[] window = segments.preceding(book, SCROLL_CHARS);
                        start = window == null ? null : new Place((int) window[0], window[1]);
                        read = window == null ? null : scrollSpans(book.slice((int) window[0], window[1], (int) window[2]), room);
                    }
                } catch (IOException unreadable) {
                    read = null;
                } catch (RuntimeException unreadable) {
                    read = null;
                }
                final Place at = start;
                final CharSequence text = read;
                runOnUiThread(new Runnable() {
                    @Override
                    public void run() {
                        if (destroyed || showing != generation || segments != scrollSegments) {
                            return;
                        }
                        // At the book's ends (or an unreadable part) nothing is added, and nothing asked again.
                        if (text != null && text.length() > 0) {
                            addScrollWindow(segments, at, text, forward);
                        } else if (forward) {
                            scrollAtEnd = true;
                        } else {
                            scrollAtStart = true;
                        }
                        scrollLoading = false;
                        if (text == null || text.length() == 0) {
                            // No layout follows to look at the ends again, and the other end may
                            // have asked while this load ran: a reader already at it would wait
                            // for a scroll that cannot come.
                            scrollView.checkEnds();
                        }
                    }
                });
            }
        });
    }

    private void addScrollWindow(ScrollSegments segments, Place at, CharSequence text, boolean forward) {
        SpannableStringBuilder all = new SpannableStringBuilder(scrollText.getText());
        Layout before = scrollText.getLayout();
        int shift = 0;
        if (forward) {
            all.append(text);
            segments.append(at, text.length());
            if (segments.count() > ScrollSegments.MOST && before != null) {
                int dropped = segments.dropFirst();
                shift = -before.getLineTop(before.getLineForOffset(dropped));
                all.delete(0, dropped);
                scrollAtStart = false;
            }
            scrollText.setText(all);
        } else {
            all.insert(0, text);
            segments.prepend(at, text.length());
            if (segments.count() > ScrollSegments.MOST) {
                int dropped = segments.dropLast();
                all.delete(all.length() - dropped, all.length());
                scrollAtEnd = false;
            }
            scrollText.setText(all);
            Layout after = scrollText.getLayout();
            shift = after == null ? 0 : after.getLineTop(after.getLineForOffset(text.length()));
        }
        paintScrollMarks();
        if (shift != 0) {
            scrollView.shiftAfterLayout(shift);
        }
    }

    /** The place shown now: in scrolling mode, the first line in sight. */
    private Place currentPlace() {
        if (!settings.paged && scrollText != null && scrollSegments != null && scrollText.getLayout() != null) {
            int y = Math.max(0, scrollView.getScrollY() - scrollText.getTop() - scrollText.getPaddingTop());
            int line = scrollText.getLayout().getLineForVertical(y);
            Place lineStart = scrollSegments.placeAt(scrollText.getLayout().getLineStart(line));
            Place lineEnd = scrollSegments.placeAt(scrollText.getLayout().getLineEnd(line));
            // Text added before joins the place's line: the place itself stays kept while that line is in sight.
            if (scrollAnchor != null && !lineStart.isAfter(scrollAnchor) && lineEnd.isAfter(scrollAnchor)) {
                return scrollAnchor;
            }
            return lineStart;
        }
        return place;
    }

    /** A page of the open book is on screen: keeps the place, and the book as the one to reopen. */
    private void shown() {
        keepPlace();
        if (!shownOnce && session.openEntry != null) {
            shownOnce = true;
            preferences().edit().remove(OPENING).putString(LAST_BOOK, session.openEntry.folder).apply();
        }
    }

    private void keepPlace() {
        if (session == null || session.openEntry == null || place == null) {
            return;
        }
        place = currentPlace();
        preferences().edit().putString(placeKey(session.openEntry.folder), place.encode()).apply();
    }

    private void updateStatus() {
        if (status == null || session.openEntry == null || place == null) {
            return;
        }
        StringBuilder line = new StringBuilder(session.openEntry.title).append("  \u00B7  ").append(chapterAt(place));
        countChapter();
        String pageOfChapter = chapterPages == null ? null : chapterPages.figure(place);
        if (pageOfChapter != null) {
            line.append("  \u00B7  ").append(pageOfChapter);
        }
        if (sectionLengths != null) {
            line.append("  \u00B7  ").append(String.format(Locale.ROOT, "%.1f%%",
                    100 * ReadingProgress.fraction(sectionLengths, place)));
            long minutes = pace.minutesFor(ReadingProgress.charsToChapterEnd(sectionLengths, contents, place));
            if (minutes > 0) {
                line.append("  \u00B7  ").append(String.format(Locale.ROOT, words.minutesLeft, minutes));
            }
        }
        status.setText(line);
    }

    /**
     * Counts the pages of the chapter read, once the contents tell where it ends, a page at a time
     * on the page thread between the page turns; the status line shows the figure when done.
     */
    private void countChapter() {
        if (!settings.paged || pager == null || contents == null || place == null
                || chapterPages != null && chapterPages.holds(place)) {
            return;
        }
        if (chapterPages != null) {
            chapterPages.cancel();
        }
        final ChapterPages counting = ChapterPages.around(contents, place);
        final Pager using = pager;
        chapterPages = counting;
        session.pages.execute(new Runnable() {
            @Override
            public void run() {
                boolean done;
                try {
                    done = counting.step(using);
                } catch (IOException unreadable) {
                    counting.cancel();
                    done = true;
                } catch (RuntimeException unreadable) {
                    counting.cancel();
                    done = true;
                }
                if (done) {
                    runOnUiThread(new Runnable() {
                        @Override
                        public void run() {
                            if (!destroyed && chapterPages == counting) {
                                updateStatus();
                            }
                        }
                    });
                    return;
                }
                try {
                    session.pages.execute(this);
                } catch (RejectedExecutionException closed) {
                    // The session closed meanwhile: nothing is left to count for.
                }
            }
        });
    }

    // Links and notes.

    private void followLink(final String reference, final boolean note) {
        final Place from = currentPlace();
        onWorker(session.pages, new Task() {
            @Override
            public Runnable run() throws IOException {
                final LinkTarget target = session.openBook.follow(reference);
                return new Runnable() {
                    @Override
                    public void run() {
                        if (target == null) {
                            Toast.makeText(ReaderActivity.this, words.linkLeadsOut, Toast.LENGTH_SHORT).show();
                        } else if ((note || target.place == null) && target.note != null) {
                            showNote(target, from);
                        } else if (target.place != null) {
                            linkReturns.push(from);
                            showPlace(target.place);
                        }
                    }
                };
            }
        });
    }

    private void showNote(final LinkTarget target, final Place from) {
        // The dialog's own theme gives the note its colours.
        TextView text = new TextView(this);
        text.setTextSize(TypedValue.COMPLEX_UNIT_SP, settings.fontSp);
        text.setText(PageSpans.of(target.note, null, new PageSpans.Links() {
            @Override
            public void open(String reference, boolean note) {
                followLink(reference, note);
            }
        }, session.style.linkColor(ReadingSettings.Theme.SEPIA), dp(PAGE_PADDING_DP)));
        text.setMovementMethod(LinkMovementMethod.getInstance());
        int padding = dp(PAGE_PADDING_DP);
        text.setPadding(padding, padding, padding, padding);
        ScrollView scroll = new ScrollView(this);
        scroll.addView(text);
        AlertDialog.Builder dialog = new AlertDialog.Builder(this).setView(scroll).setPositiveButton(words.close, null);
        if (target.place != null) {
            dialog.setNeutralButton(words.goThere, new DialogInterface.OnClickListener() {
                @Override
                public void onClick(DialogInterface shown, int which) {
                    linkReturns.push(from);
                    showPlace(target.place);
                }
            });
        }
        dialog.show();
    }

    // The menu and its dialogs.

    private LinearLayout newMenuBar(ReadingSettings.Theme theme) {
        LinearLayout bar = new LinearLayout(this);
        bar.setOrientation(LinearLayout.HORIZONTAL);
        bar.setBackground(session.style.pageBackground(getResources(), theme));
        bar.addView(newButton(words.books, new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                linkReturns.clear();
                menuBar.setVisibility(View.GONE);
                goBack();
            }
        }));
        bar.addView(newButton(words.contents, new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                showContents();
            }
        }));
        bar.addView(newButton(words.bookmarks, new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                showBookmarks();
            }
        }));
        bar.addView(newButton(words.search, new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                showSearch("");
            }
        }));
        bar.addView(newButton(words.readAloud, new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                readAloud();
            }
        }));
        bar.addView(newButton(words.progress, new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                showProgress();
            }
        }));
        bar.addView(newButton(words.highlights, new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                showHighlights();
            }
        }));
        bar.addView(newButton(words.settings, new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                showSettings();
            }
        }));
        return bar;
    }

    private void toggleMenu() {
        menuBar.setVisibility(menuBar.getVisibility() == View.VISIBLE ? View.GONE : View.VISIBLE);
    }

    private void goFromMenu(Place target) {
        menuBar.setVisibility(View.GONE);
        linkReturns.clear();
        showPlace(target);
    }

    private void showContents() {
        remember(new ContentsDialog(this, session, words, currentPlace(), new ContentsDialog.Chosen() {
            @Override
            public void go(TocEntry entry) {
                goToEntry(entry);
            }
        }).show(), fixed(CONTENTS_NAME));
    }

    private void goToEntry(final TocEntry entry) {
        if (entry.reference == null) {
            goFromMenu(entry.place);
            return;
        }
        onWorker(session.pages, new Task() {
            @Override
            public Runnable run() throws IOException {
                final LinkTarget target = session.openBook.follow(entry.reference);
                return new Runnable() {
                    @Override
                    public void run() {
                        goFromMenu(target != null && target.place != null ? target.place : entry.place);
                    }
                };
            }
        });
    }

    private void showBookmarks() {
        final String key = "marks:" + session.openEntry.folder;
        final Bookmarks marks = Bookmarks.decode(preferences().getString(key, null));
        final List<Bookmarks.Mark> list = marks.marks();
        CharSequence[] labels = new CharSequence[list.size()];
        for (int i = 0; i < labels.length; i++) {
            labels[i] = list.get(i).label;
        }
        AlertDialog.Builder builder = new AlertDialog.Builder(this).setTitle(words.bookmarks)
                .setNeutralButton(words.addBookmark, new DialogInterface.OnClickListener() {
                    @Override
                    public void onClick(DialogInterface shown, int which) {
                        addBookmark(marks, key);
                    }
                }).setNegativeButton(words.close, null);
        if (labels.length == 0) {
            builder.setMessage(words.noBookmarks);
        } else {
            builder.setItems(labels, new DialogInterface.OnClickListener() {
                @Override
                public void onClick(DialogInterface shown, int which) {
                    goFromMenu(list.get(which).place);
                }
            });
        }
        final AlertDialog dialog = builder.create();
        dialog.show();
        remember(dialog, fixed(BOOKMARKS_NAME));
        if (labels.length > 0) {
            dialog.getListView().setOnItemLongClickListener(new AdapterView.OnItemLongClickListener() {
                @Override
                public boolean onItemLongClick(AdapterView<?> parent, View view, final int position, long id) {
                    dialog.dismiss();
                    confirmRemoval(marks, key, list.get(position));
                    return true;
                }
            });
        }
    }

    private void addBookmark(Bookmarks marks, String key) {
        Place at = currentPlace();
        String label = pageView != null ? pageView.firstWords(Bookmarks.LABEL_LENGTH * 2)
                : scrollText != null ? scrollText.getText().toString() : "";
        marks.add(at, label.isEmpty() ? at.encode() : label);
        preferences().edit().putString(key, marks.encode()).apply();
    }

    private void confirmRemoval(final Bookmarks marks, final String key, final Bookmarks.Mark mark) {
        new AlertDialog.Builder(this).setMessage(words.removeBookmark + "\n" + mark.label)
                .setPositiveButton(android.R.string.ok, new DialogInterface.OnClickListener() {
                    @Override
                    public void onClick(DialogInterface shown, int which) {
                        marks.remove(mark.place);
                        preferences().edit().putString(key, marks.encode()).apply();
                    }
                }).setNegativeButton(android.R.string.cancel, null).show();
    }

    private void showSettings() {
        remember(new SettingsDialog(this, settings, words, new SettingsDialog.Changed() {
            @Override
            public void changed() {
                preferences().edit().putString(SETTINGS, settings.encode()).apply();
                keepPlace();
                // The Chinese form may have changed: its table is read on the page thread.
                onWorker(session.pages, new Task() {
                    @Override
                    public Runnable run() throws IOException {
                        final Book shown = VariantBook.of(session.openBook, shownForm());
                        return new Runnable() {
                            @Override
                            public void run() {
                                if (session.openBook != null) {
                                    session.openBook = shown;
                                    showReader(place);
                                }
                            }
                        };
                    }
                });
            }
        }).show(), fixed(SETTINGS_NAME));
    }

    // Helpers.

    /** The variant table of the Chinese form chosen; null for the book's own form. Reads the package. */
    private ChineseVariants shownForm() throws IOException {
        return settings.form.table == null ? null : session.variants(settings.form.table);
    }

    /** Work on a session thread whose result, a Runnable, runs on the UI thread if still wanted. */
    private interface Task {
        Runnable run() throws IOException;
    }

    private void onWorker(ExecutorService thread, final Task task) {
        final int asked = generation;
        thread.execute(new Runnable() {
            @Override
            public void run() {
                Runnable result;
                boolean failed = false;
                try {
                    result = task.run();
                } catch (IOException e) {
                    result = problem(e);
                    failed = true;
                } catch (RuntimeException e) {
                    // A book this broken shows its problem rather than ending the app.
                    result = problem(new IOException(e.toString()));
                    failed = true;
                } catch (OutOfMemoryError e) {
                    // What the failed work held is free again: the app goes on.
                    result = problem(new IOException(words.outOfMemory));
                    failed = true;
                }
                final Runnable onUi = result;
                // A failure of work for a screen that has since gone (a book closed meanwhile) is no news.
                final boolean failure = failed;
                runOnUiThread(new Runnable() {
                    @Override
                    public void run() {
                        if (!destroyed && !(failure && asked != generation)) {
                            onUi.run();
                        }
                    }
                });
            }
        });
    }

    /** A book that cannot be opened is reported, and the book list shown in its place. */
    private Runnable cannotOpen(final IOException e) {
        return new Runnable() {
            @Override
            public void run() {
                problem(e).run();
                preferences().edit().remove(LAST_BOOK).remove(OPENING).apply();
                if (session.openBook == null) {
                    showShelf();
                }
            }
        };
    }

    private Runnable problem(final IOException e) {
        return new Runnable() {
            @Override
            public void run() {
                Toast.makeText(ReaderActivity.this, words.cannotOpen + e.getMessage(), Toast.LENGTH_LONG).show();
            }
        };
    }

    /** Shows a screen on the page background, which reaches under the system bars. */
    private void showScreen(View screen, ReadingSettings.Theme theme) {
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

    private void clearReader() {
        generation++;
        forgetChapterPages();
        pageView = null;
        secondView = null;
        pager = null;
        scrollView = null;
        scrollText = null;
        scrollSegments = null;
        scrollAnchor = null;
        scrollLoading = false;
        menuBar = null;
        status = null;
    }

    /** The pages counted were laid out for another page size or book. */
    private void forgetChapterPages() {
        if (chapterPages != null) {
            chapterPages.cancel();
            chapterPages = null;
        }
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

    private ReadingSettings.Theme theme() {
        int night = getResources().getConfiguration().uiMode & Configuration.UI_MODE_NIGHT_MASK;
        return settings.shownTheme(night == Configuration.UI_MODE_NIGHT_YES);
    }

    private Button newButton(String label, View.OnClickListener onClick) {
        Button button = new Button(this);
        button.setText(label);
        button.setOnClickListener(onClick);
        return button;
    }

    private TextView newText(String text, float sizeSp, int color) {
        TextView view = new TextView(this);
        view.setText(text);
        view.setTextColor(color);
        view.setTextSize(TypedValue.COMPLEX_UNIT_SP, sizeSp);
        return view;
    }

    private static String placeKey(String folder) {
        return "place:" + folder;
    }

    private static String highlightsKey(String folder) {
        return "highlights:" + folder;
    }

    private int dp(int value) {
        return Math.round(value * getResources().getDisplayMetrics().density);
    }

    /** Loaded when the session started, off the UI thread. */
    private SharedPreferences preferences() {
        return session.preferences;
    }
}
