package com.marrowfen.mobile.quirel.template;

import android.app.Activity;
import android.content.SharedPreferences;
import android.graphics.Bitmap;
import android.os.Bundle;
import android.text.Html;
import android.util.TypedValue;
import android.view.Gravity;
import android.view.View;
import android.view.ViewGroup;
import android.widget.AdapterView;
import android.widget.ArrayAdapter;
import android.widget.Button;
import android.widget.ImageView;
import android.widget.LinearLayout;
import android.widget.ListView;
import android.widget.ScrollView;
import android.widget.TextView;
import android.widget.Toast;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * The reader: a list of the app's books under the cover, and a page that shows one chapter of
 * the open book at a time. The chapter last read is remembered per book.
 */
public final class ReaderActivity extends Activity {
    private static final String PLACES = "reading_places";
    private static final int PADDING_DP = 12;

    private PackageFiles files;
    private Shelf shelf;
    private PageStyle style;
    private Shelf.Entry openEntry;
    private Book openBook;
    private int chapter;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        try {
            files = new PackageFiles(packageCodePath(), getPackageName());
            PackageConfig config = PackageConfig.parse(files.read("config.ini"));
            shelf = new Shelf(files, config);
            style = new PageStyle(config, files);
        } catch (IOException e) {
            showProblem(e);
            finish();
            return;
        }
        showShelf();
    }

    @Override
    protected void onDestroy() {
        if (files != null) {
            try {
                files.close();
            } catch (IOException ignored) {
                // Read-only: nothing is lost.
            }
        }
        super.onDestroy();
    }

    @Override
    public void onBackPressed() {
        if (openBook != null) {
            openBook = null;
            showShelf();
        } else {
            super.onBackPressed();
        }
    }

    private void showShelf() {
        LinearLayout page = newPage();
        Bitmap cover = style.cover();
        if (cover != null) {
            ImageView image = new ImageView(this);
            image.setImageBitmap(cover);
            image.setAdjustViewBounds(true);
            image.setMaxHeight(getResources().getDisplayMetrics().heightPixels / 3);
            page.addView(image, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, ViewGroup.LayoutParams.WRAP_CONTENT));
        }
        final List<Shelf.Entry> entries = shelf.entries();
        List<String> lines = new ArrayList<String>();
        for (Shelf.Entry entry : entries) {
            lines.add(describe(entry));
        }
        ListView list = new ListView(this);
        list.setAdapter(new ArrayAdapter<String>(this, android.R.layout.simple_list_item_1, lines) {
            @Override
            public View getView(int position, View convertView, ViewGroup parent) {
                TextView view = (TextView) super.getView(position, convertView, parent);
                view.setTextColor(style.textColor());
                return view;
            }
        });
        list.setOnItemClickListener(new AdapterView.OnItemClickListener() {
            @Override
            public void onItemClick(AdapterView<?> parent, View view, int position, long id) {
                openBook(entries.get(position));
            }
        });
        page.addView(list, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, 0, 1f));
        setContentView(page);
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

    private void openBook(Shelf.Entry entry) {
        try {
            Book book = shelf.open(entry);
            if (book.chapterTitles().isEmpty()) {
                throw new IOException(entry.title);
            }
            openEntry = entry;
            openBook = book;
            int saved = places().getInt(entry.folder, 0);
            showChapter(saved < book.chapterTitles().size() ? saved : 0);
        } catch (IOException e) {
            showProblem(e);
        }
    }

    @SuppressWarnings("deprecation") // fromHtml(String, int) needs API level 24
    private void showChapter(int index) {
        String text;
        try {
            text = openBook.chapterText(index);
        } catch (IOException e) {
            showProblem(e);
            return;
        }
        chapter = index;
        places().edit().putInt(openEntry.folder, index).apply();

        LinearLayout page = newPage();
        TextView heading = newText(openEntry.title + " · " + openBook.chapterTitles().get(index), 14);
        page.addView(heading);
        TextView body = newText("", 18);
        body.setLineSpacing(0f, 1.3f);
        body.setText(openBook.isMarkup() ? Html.fromHtml(text) : text);
        ScrollView scroll = new ScrollView(this);
        scroll.addView(body);
        page.addView(scroll, new LinearLayout.LayoutParams(ViewGroup.LayoutParams.MATCH_PARENT, 0, 1f));

        LinearLayout buttons = new LinearLayout(this);
        buttons.setGravity(Gravity.CENTER_HORIZONTAL);
        buttons.addView(newStepButton("\u25C0", index - 1));
        buttons.addView(newText((index + 1) + " / " + openBook.chapterTitles().size(), 14));
        buttons.addView(newStepButton("\u25B6", index + 1));
        page.addView(buttons);
        setContentView(page);
    }

    private Button newStepButton(String label, final int target) {
        Button button = new Button(this);
        button.setText(label);
        button.setEnabled(target >= 0 && target < openBook.chapterTitles().size());
        button.setOnClickListener(new View.OnClickListener() {
            @Override
            public void onClick(View view) {
                showChapter(target);
            }
        });
        return button;
    }

    private LinearLayout newPage() {
        LinearLayout page = new LinearLayout(this);
        page.setOrientation(LinearLayout.VERTICAL);
        page.setBackground(style.pageBackground(getResources()));
        int padding = dp(PADDING_DP);
        page.setPadding(padding, padding, padding, padding);
        return page;
    }

    private TextView newText(String text, float sizeSp) {
        TextView view = new TextView(this);
        view.setText(text);
        view.setTextColor(style.textColor());
        view.setTextSize(TypedValue.COMPLEX_UNIT_SP, sizeSp);
        view.setPadding(dp(4), dp(4), dp(4), dp(4));
        return view;
    }

    /**
     * The path of this app's APK. Context.getPackageCodePath is public API from level 1 on, but
     * the API stubs this app is compiled against lack it, so it is looked up at run time.
     */
    private String packageCodePath() throws IOException {
        try {
            return (String) android.content.Context.class.getMethod("getPackageCodePath").invoke(this);
        } catch (ReflectiveOperationException e) {
            throw new IOException("cannot find the app's package: " + e);
        }
    }

    private int dp(int value) {
        return Math.round(value * getResources().getDisplayMetrics().density);
    }

    private SharedPreferences places() {
        return getSharedPreferences(PLACES, MODE_PRIVATE);
    }

    private void showProblem(IOException e) {
        Toast.makeText(this, String.valueOf(e.getMessage()), Toast.LENGTH_LONG).show();
    }
}
