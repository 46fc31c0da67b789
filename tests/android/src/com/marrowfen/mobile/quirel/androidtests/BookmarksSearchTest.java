package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import android.app.AlertDialog;
import android.app.Dialog;
import android.view.View;
import android.widget.EditText;
import android.widget.ListView;
import android.widget.TextView;
import org.junit.Rule;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;

/** Bookmarks kept and followed, and a search whose result is gone to, from the reading menu. */
@RunWith(RobolectricTestRunner.class)
public class BookmarksSearchTest {
    @Rule
    public final ReaderRule reader = new ReaderRule();

    @Test
    public void keepsABookmarkAndGoesBackToIt() {
        reader.start();
        reader.openBook("山居");
        String marked = reader.turn(true);
        reader.menu("书签");
        AlertDialog none = reader.alert();
        assertEquals("尚无书签", ((TextView) none.findViewById(android.R.id.message)).getText().toString());
        reader.press(none, "加书签");

        reader.turn(true);
        reader.turn(true);
        reader.menu("书签");
        ListView marks = reader.alert().getListView();
        assertEquals(1, marks.getCount());
        String label = marks.getItemAtPosition(0).toString();
        assertTrue(label, label.endsWith("\u2026") && marked.replaceAll("\\s+", " ").trim().startsWith(label.substring(0, label.length() - 1)));
        marks.performItemClick(marks.getChildAt(0), 0, 0);
        reader.await("the bookmarked page", () -> reader.pageText().equals(marked));
    }

    @Test
    public void findsAPhraseAndGoesThere() {
        Dialog search = searchFor("归途终篇");
        ListView results = resultsOf(search);
        reader.await("the result", () -> results.getCount() == 1);
        assertTrue(results.getItemAtPosition(0).toString().contains("归途终篇"));
        assertTrue("the result names its chapter", results.getItemAtPosition(0).toString().startsWith("第二章　归途\n"));
        results.performItemClick(results.getChildAt(0), 0, 0);
        reader.await("the page of the result", () -> reader.pageText().contains("归途终篇"));
        assertTrue(!search.isShowing());
    }

    @Test
    public void aSearchWithManyResultsSaysSoAndGoesOnWhenAsked() {
        Dialog search = searchFor("山");
        ListView results = resultsOf(search);
        View shown = search.getWindow().getDecorView();
        reader.await("the first share of results", () -> ReaderRule.button(shown, "更多") != null);
        assertEquals(300, results.getCount());
        assertTrue("the count says there are more", showsText(shown, "300+"));
        reader.press(search, "更多");
        reader.await("the rest", () -> results.getCount() > 300 && ReaderRule.button(shown, "更多") == null
                && showsText(shown, String.valueOf(results.getCount())));
        assertTrue(results.getItemAtPosition(results.getCount() - 1).toString().startsWith("第二章　归途\n"));
    }

    /** The search dialog over the text book once indexed (so that results name their chapters), searching for a phrase. */
    private Dialog searchFor(String phrase) {
        reader.start();
        reader.openBook("山居");
        reader.await("the book indexed", () -> reader.status().contains("第一章"));
        reader.menu("搜索");
        Dialog search = reader.dialog();
        ((EditText) ReaderRule.views(search.getWindow().getDecorView(), v -> v instanceof EditText).get(0)).setText(phrase);
        reader.press(search, "搜索");
        return search;
    }

    private static ListView resultsOf(Dialog search) {
        return (ListView) ReaderRule.views(search.getWindow().getDecorView(), v -> v instanceof ListView).get(0);
    }

    private static boolean showsText(View root, String text) {
        return ReaderRule.views(root, v -> v instanceof TextView && text.equals(((TextView) v).getText().toString())).size() == 1;
    }
}
