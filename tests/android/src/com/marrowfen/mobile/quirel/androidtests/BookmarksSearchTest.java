package com.marrowfen.mobile.quirel.androidtests;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import android.app.AlertDialog;
import android.app.Dialog;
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
        reader.start();
        reader.openBook("山居");
        reader.await("the book indexed", () -> reader.status().contains("第一章"));
        reader.menu("搜索");
        Dialog search = reader.dialog();
        EditText phrase = (EditText) ReaderRule.views(search.getWindow().getDecorView(), v -> v instanceof EditText).get(0);
        phrase.setText("归途终篇");
        reader.press(search, "搜索");
        ListView results = (ListView) ReaderRule.views(search.getWindow().getDecorView(), v -> v instanceof ListView).get(0);
        reader.await("the result", () -> results.getCount() == 1);
        assertTrue(results.getItemAtPosition(0).toString().contains("归途终篇"));
        assertTrue("the result names its chapter", results.getItemAtPosition(0).toString().startsWith("第二章　归途\n"));
        results.performItemClick(results.getChildAt(0), 0, 0);
        reader.await("the page of the result", () -> reader.pageText().contains("归途终篇"));
        assertTrue(!search.isShowing());
    }

    @Test
    public void aSearchWithManyResultsSaysSoAndGoesOnWhenAsked() {
        reader.start();
        reader.openBook("山居");
        reader.await("the book indexed", () -> reader.status().contains("第一章"));
        reader.menu("搜索");
        Dialog search = reader.dialog();
        EditText phrase = (EditText) ReaderRule.views(search.getWindow().getDecorView(), v -> v instanceof EditText).get(0);
        phrase.setText("山");
        reader.press(search, "搜索");
        ListView results = (ListView) ReaderRule.views(search.getWindow().getDecorView(), v -> v instanceof ListView).get(0);
        reader.await("the first share of results", () -> ReaderRule.button(search.getWindow().getDecorView(), "更多") != null);
        assertEquals(300, results.getCount());
        assertTrue("the count says there are more", ReaderRule.views(search.getWindow().getDecorView(),
                v -> v instanceof TextView && "300+".equals(((TextView) v).getText().toString())).size() == 1);
        reader.press(search, "更多");
        reader.await("the rest", () -> results.getCount() > 300 && ReaderRule.button(search.getWindow().getDecorView(), "更多") == null
                && ReaderRule.views(search.getWindow().getDecorView(), v -> v instanceof TextView
                        && String.valueOf(results.getCount()).equals(((TextView) v).getText().toString())).size() == 1);
        assertTrue(results.getItemAtPosition(results.getCount() - 1).toString().startsWith("第二章　归途\n"));
    }
}
