package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.PackageConfig;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.book.StyledText;
import com.marrowfen.mobile.quirel.template.book.TocEntry;
import com.marrowfen.mobile.quirel.template.reading.Highlights;
import com.marrowfen.mobile.quirel.template.reading.HighlightsExport;
import com.marrowfen.mobile.quirel.template.reading.ReadingPace;
import com.marrowfen.mobile.quirel.template.reading.ReadingProgress;
import com.marrowfen.mobile.quirel.template.reading.UiText;
import com.marrowfen.mobile.quirel.template.typeset.ChapterPages;
import com.marrowfen.mobile.quirel.template.typeset.PageComposer;
import com.marrowfen.mobile.quirel.template.typeset.PageMarks;
import com.marrowfen.mobile.quirel.template.typeset.Pager;
import com.marrowfen.mobile.quirel.template.typeset.ScrollSegments;
import com.marrowfen.mobile.quirel.template.typeset.SelectionBounds;
import com.marrowfen.mobile.quirel.template.typeset.Sentences;
import com.marrowfen.mobile.quirel.template.typeset.SpokenSentences;
import com.marrowfen.mobile.quirel.template.typeset.TextRuns;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Locale;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

/** The plain code behind the tools readers use every day: the About entry, selection, highlights, progress. */
final class ReadingToolsTests {
    private ReadingToolsTests() {
    }

    static Cases cases() {
        return new Cases()
                .add("the About entry's privacy policy: a web page, its own text, or the default statement", work -> {
                    UiText words = UiText.forLocale(Locale.SIMPLIFIED_CHINESE);
                    String[][] table = {
                        // privacy_url line, the link opened (or -), the text shown
                        {"privacy_url=https://example.org/p?a=1", "https://example.org/p?a=1", "https://example.org/p?a=1"},
                        {"privacy_url=HTTP://example.org/", "HTTP://example.org/", "HTTP://example.org/"},
                        {"privacy_url=javascript:alert(1)", "-", "javascript:alert(1)"},
                        {"privacy_url=file:///data/x", "-", "file:///data/x"},
                        {"privacy_url=https://", "-", "https://"},
                        {"privacy_url=https://example.org/a b", "-", "https://example.org/a b"},
                        {"privacy_url=本应用不联网。", "-", "本应用不联网。"},
                        {"bg_color=white", "-", words.collectsNothing},
                    };
                    for (String[] row : table) {
                        AboutApp about = AboutApp.of(PackageConfig.parse(row[0].getBytes(StandardCharsets.UTF_8)),
                                words.collectsNothing);
                        expectEqual(row[1], about.privacyUrl == null ? "-" : about.privacyUrl, "link of " + row[0]);
                        String shown = about.describe(words, "山居", List.of());
                        expect(shown.endsWith(words.privacyPolicy + "\n" + row[2]), "text of " + row[0] + ": " + shown);
                    }
                })
                .add("the About entry names the publisher and every book, in UTF-8 as the desktop writes them", work -> {
                    UiText words = UiText.forLocale(Locale.TRADITIONAL_CHINESE);
                    AboutApp about = AboutApp.of(PackageConfig.parse("publisher=港灣出版\r\n".getBytes(StandardCharsets.UTF_8)),
                            words.collectsNothing);
                    String shown = about.describe(words, "山居與港灣", List.of(new Shelf.Entry("book1", "山居", "陈远", ""),
                            new Shelf.Entry("book2", "港灣", "", "")));
                    expectEqual("山居與港灣\n" + words.publisher + "港灣出版\n\n" + words.booksInApp + "\n\u2022 山居 \u2014 陈远\n"
                            + "\u2022 港灣\n\n" + words.privacyPolicy + "\n" + words.collectsNothing, shown, "about");
                    AboutApp legacy = AboutApp.of(PackageConfig.parse(new byte[] {'p', 'u', 'b', 'l', 'i', 's', 'h', 'e', 'r',
                        '=', (byte) 0xB8, (byte) 0xDB}), words.collectsNothing);
                    expectEqual("\u00B8\u00DB", legacy.publisher, "a value that is no UTF-8 stays as read");
                })
                .add("a sentence is selected whole, on Chinese and Latin text", work -> {
                    String text = "\u3000\u3000他说：\u201C走吧。\u201D她没有回答！天黑了……\n"
                            + "Dr. Smith paid 3.14 dollars. Then he left... \"Why?\" she asked.\n\n最后一句";
                    // The character tapped, and the sentence selected.
                    String[][] table = {
                        {"他", "他说：\u201C走吧。\u201D"},
                        {"\u201D", "他说：\u201C走吧。\u201D"},
                        {"她", "她没有回答！"},
                        {"黑", "天黑了……"},
                        {"Smith", "Dr. Smith paid 3.14 dollars."},
                        {"14", "Dr. Smith paid 3.14 dollars."},
                        {"Then", "Then he left..."},
                        {"Why", "\"Why?\""},
                        {"she", "she asked."},
                        {"最后", "最后一句"},
                    };
                    for (String[] row : table) {
                        int[] bounds = Sentences.around(text, text.indexOf(row[0]));
                        expectEqual(row[1], text.substring(bounds[0], bounds[1]), "around " + row[0]);
                    }
                    int blank = text.indexOf("\n\n") + 1;
                    int[] none = Sentences.around(text, blank);
                    expectEqual(none[0], none[1], "a blank line selects nothing");
                })
                .add("a selection's handles move it by a character in Chinese and a word in Latin, never emptying it", work -> {
                    String text = "他说：走吧。Dr. O\u2019Neil paid 3.14 for well-known books, l'été. 最后";
                    String[][] units = {{"说", "说"}, {"Neil", "O\u2019Neil"}, {"14", "14"}, {"known", "well-known"}, {"été", "l'été"},
                        {" paid", " "}, {"：", "："}};
                    for (String[] row : units) {
                        int[] unit = SelectionBounds.unitAt(text, text.indexOf(row[0]));
                        expectEqual(row[1], text.substring(unit[0], unit[1]), "the unit at " + row[0]);
                    }
                    int go = text.indexOf("走");
                    int paid = text.indexOf("paid");
                    // The selection, the handle (start or end), where it is dragged to, and the selection then.
                    Object[][] drags = {
                        {go, go + 2, true, text.indexOf("他"), "他说：走吧"},
                        {go, go + 2, false, text.indexOf("Neil") + 2, "走吧。Dr. O\u2019Neil"},
                        {go, go + 2, false, go, "走"},
                        {paid, paid + 4, true, text.indexOf("books"), "paid"},
                        {paid, paid + 6, false, text.indexOf("Dr"), "paid"},
                        {paid, paid + 4, true, text.indexOf("Neil"), "O\u2019Neil paid"},
                        {paid, paid + 4, false, text.indexOf("known"), "paid 3.14 for well-known"},
                    };
                    for (Object[] row : drags) {
                        int[] moved = SelectionBounds.drag(text, (Integer) row[0], (Integer) row[1], (Boolean) row[2], (Integer) row[3]);
                        expectEqual(row[4], text.substring(moved[0], moved[1]), "dragged to " + row[3]);
                    }
                })
                .add("reading aloud goes sentence by sentence and cuts a run-on sentence after a comma", work -> {
                    StringBuilder runOn = new StringBuilder();
                    while (runOn.length() < Sentences.MAX_LENGTH + 50) {
                        runOn.append("山高水长，");
                    }
                    String text = "第一句。 第二句？\n\n" + runOn + "完。";
                    List<String> spoken = new java.util.ArrayList<>();
                    for (int[] s = Sentences.next(text, 0); s != null; s = Sentences.next(text, s[1])) {
                        spoken.add(text.substring(s[0], s[1]));
                    }
                    expectEqual("第一句。", spoken.get(0), "first");
                    expectEqual("第二句？", spoken.get(1), "second");
                    expect(spoken.get(2).length() <= Sentences.MAX_LENGTH && spoken.get(2).endsWith("，"),
                            "a long sentence is cut after a comma: " + spoken.get(2).length());
                    expectEqual(text.substring(text.indexOf("山")), String.join("", spoken.subList(2, spoken.size())),
                            "nothing of the run-on sentence is skipped");
                })
                .add("reading aloud follows the sections and resumes with the sentence it stopped in", work -> {
                    String first = "第一章\n\u3000\u3000山很高。水很长！\n";
                    SectionsBook book = new SectionsBook(first, "\n\n", "\uFFFC\n第三章\n他说：\u201C走吧。\u201D完");
                    SpokenSentences aloud = new SpokenSentences(book, new Place(0, 0));
                    List<String> spoken = new java.util.ArrayList<>();
                    SpokenSentences.Sentence stoppedIn = null;
                    for (SpokenSentences.Sentence s = aloud.next(); s != null; s = aloud.next()) {
                        spoken.add(s.start + "-" + s.end + " " + s.text);
                        if (s.text.startsWith("水")) {
                            stoppedIn = s;
                        }
                    }
                    expectEqual(List.of("0:0-3 第一章", "0:6-10 山很高。", "0:10-14 水很长！", "2:2-5 第三章",
                            "2:6-14 他说：\u201C走吧。\u201D", "2:14-15 完"), spoken, "sentences in order, a picture and blank section passed over");
                    SpokenSentences resumed = new SpokenSentences(book, stoppedIn.start);
                    expectEqual("水很长！", resumed.next().text, "resumed whole");
                    expectEqual("第三章", new SpokenSentences(book, new Place(0, 14)).next().text, "the next section after a chapter's end");
                })
                .add("continuous scrolling: windows follow one another across sections, and every line maps to its place", work -> {
                    SectionsBook book = new SectionsBook("0123456789", "", "abcdefghijklmnopqrstuvwxyz");
                    ScrollSegments windows = new ScrollSegments(new Place(0, 4), 6);
                    expectEqual(new Place(2, 0), windows.following(book), "the next section with text after a section's end");
                    windows.append(new Place(2, 0), 8);
                    expectEqual(new Place(2, 8), windows.following(book), "the rest of the section");
                    expectEqual("[0, 0, 4]", java.util.Arrays.toString(windows.preceding(book, 8)), "the section's start before");
                    windows.prepend(new Place(0, 0), 4);
                    expectEqual(null, windows.preceding(book, 8), "nothing before the book's start");
                    Object[][] lines = {{0, new Place(0, 0)}, {5, new Place(0, 5)}, {9, new Place(0, 9)}, {10, new Place(2, 0)},
                        {17, new Place(2, 7)}, {40, new Place(2, 8)}};
                    for (Object[] line : lines) {
                        expectEqual(line[1], windows.placeAt((Integer) line[0]), "the line at " + line[0]);
                    }
                    // Text offsets: 0-4 hold 0:0-4, 4-10 hold 0:4-10, 10-18 hold 2:0-8.
                    Object[][] ranges = {{0, 2L, 7L, "[2, 7]"}, {0, 8L, 30L, "[8, 10]"}, {2, 5L, 20L, "[15, 18]"},
                        {2, 8L, 9L, "null"}, {1, 0L, 5L, "null"}};
                    for (Object[] range : ranges) {
                        expectEqual(range[3], java.util.Arrays.toString(windows.textRange((Integer) range[0], (Long) range[1],
                                (Long) range[2])), "the text of " + range[0] + ":" + range[1] + "-" + range[2]);
                    }
                    expectEqual(4, windows.dropFirst(), "the first window's length");
                    expectEqual(new Place(2, 1), windows.placeAt(7), "offsets move with a dropped window");
                    expectEqual(8, windows.dropLast(), "the last window's length");
                    expectEqual(null, new ScrollSegments(new Place(2, 20), 6).following(book), "nothing after the book's end");
                    expectEqual("[2, 12, 8]", java.util.Arrays.toString(new ScrollSegments(new Place(2, 20), 6).preceding(book, 8)),
                            "a window back within the section");
                })
                .add("a marked stretch is covered line by line, horizontal and in columns", work -> {
                    String text = "山中无甲子寒尽不知年";
                    for (boolean vertical : new boolean[] {false, true}) {
                        PageComposer.Page page = new PageComposer(new FixedMetrics(), new PageComposer.Settings(40, 40,
                                FixedMetrics.EM, 1f, 0f, 0f, true, false, vertical)).compose(new TextRuns(StyledText.plain(text)), 0, true);
                        List<String> shown = new java.util.ArrayList<>();
                        for (float[] r : PageMarks.rectangles(page, text.indexOf('无'), text.indexOf('寒'))) {
                            shown.add(Math.round(r[0]) + "," + Math.round(r[1]) + "-" + Math.round(r[2]) + "," + Math.round(r[3]));
                        }
                        expectEqual(vertical ? "[30,20-40,40, 20,0-30,10]" : "[20,0-40,10, 0,10-10,20]", shown.toString(),
                                (vertical ? "columns" : "lines") + " from 无 to 子");
                        expectEqual(0, PageMarks.rectangles(page, 3, 3).size(), "an empty stretch covers nothing");
                    }
                })
                .add("highlights keep their words, colour and note through the settings", work -> {
                    Highlights marks = new Highlights();
                    marks.add(new Highlights.Highlight(new Place(2, 40), "引\t号\\与\n换行", "前文", Highlights.Colour.BLUE,
                            "笔记\t一\n二", true));
                    marks.add(new Highlights.Highlight(new Place(0, 5), "早", "", Highlights.Colour.PINK, "", true));
                    Highlights kept = Highlights.decode(marks.encode() + "damaged line\n1:2\tRED\t\t\t\n");
                    expectEqual(2, kept.all().size(), "damaged lines passed over");
                    Highlights.Highlight first = kept.all().get(0);
                    Highlights.Highlight second = kept.all().get(1);
                    expectEqual("0:5 PINK 早", first.start + " " + first.colour + " " + first.quote, "reading order");
                    expectEqual("引\t号\\与\n换行|前文|BLUE|笔记\t一\n二", second.quote + "|" + second.before + "|" + second.colour
                            + "|" + second.note, "escaped fields");
                    expectEqual(List.of(second), kept.within(2, 0, 41), "on a page");
                    expectEqual(List.of(), kept.within(2, 48, 100), "after it");
                })
                .add("an update that changes other chapters keeps the highlights on their words", work -> {
                    String chapter = "第二章 海\n潮水退了。潮水退了。她在岸边等船。";
                    SectionsBook before = new SectionsBook("第一章 山\n山很高。", chapter, "第三章 归\n回家。");
                    int second = chapter.lastIndexOf("潮水");
                    Highlights marks = new Highlights();
                    marks.add(new Highlights.Highlight(new Place(1, second), "潮水退了。", chapter.substring(second - 6, second),
                            Highlights.Colour.YELLOW, "第二次", true));
                    marks.add(new Highlights.Highlight(new Place(0, 5), "山很高", "第一章 山\n", Highlights.Colour.GREEN, "", true));
                    marks.add(new Highlights.Highlight(new Place(2, 6), "回家", "第三章 归\n", Highlights.Colour.PINK, "留着", true));
                    marks.anchor(before, null);
                    expectEqual("0:6 1:" + second + " 2:6", places(marks), "an unchanged book moves nothing");
                    // The update adds a preface, rewrites the first chapter and drops the words of the third.
                    SectionsBook after = new SectionsBook("序\n新的序言。", "第一章 山\n山很高，很远。", chapter, "第三章 归\n出发。");
                    Highlights moved = Highlights.decode(marks.encode());
                    moved.anchor(after, null);
                    // The lost one keeps its old place, its note and its words.
                    expectEqual("1:6 2:6 2:" + second, places(moved), "found again");
                    expectEqual("true false true", moved.all().get(0).found + " " + moved.all().get(1).found + " "
                            + moved.all().get(2).found, "the lost one is kept and marked");
                    expectEqual("留着 回家", moved.all().get(1).note + " " + moved.all().get(1).quote, "nothing written is lost");
                    expectEqual(List.of(), moved.within(2, 0, 8), "a lost highlight paints nothing");
                })
                .add("the share of the book read, and the place at a share for the slider", work -> {
                    long[] lengths = {100, 0, 300, 600};
                    Object[][] table = {
                        {new Place(0, 0), 0.0}, {new Place(0, 50), 0.05}, {new Place(2, 0), 0.1}, {new Place(2, 150), 0.25},
                        {new Place(3, 599), 0.999}, {new Place(3, 5000), 1.0}, {new Place(9, 0), 1.0},
                    };
                    for (Object[] row : table) {
                        expectEqual((Double) row[1], Math.round(ReadingProgress.fraction(lengths, (Place) row[0]) * 1000) / 1000.0,
                                "share at " + row[0]);
                    }
                    expectEqual(new Place(2, 150), ReadingProgress.placeAt(lengths, 0.25), "a quarter in");
                    expectEqual(new Place(2, 0), ReadingProgress.placeAt(lengths, 0.1), "an empty section is passed over");
                    expectEqual(new Place(3, 599), ReadingProgress.placeAt(lengths, 1.0), "the end is the last character");
                    expectEqual(new Place(0, 0), ReadingProgress.placeAt(lengths, -3), "before the start");
                    expectEqual(new Place(0, 0), ReadingProgress.placeAt(new long[0], 0.5), "a book without text");
                })
                .add("the characters left in the chapter, whose end is the next contents entry or the book's end", work -> {
                    long[] lengths = {100, 300, 600};
                    List<TocEntry> contents = List.of(new TocEntry("一", 0, new Place(0, 0), null),
                            new TocEntry("二", 0, new Place(1, 120), null), new TocEntry("三", 0, new Place(2, 0), null));
                    Object[][] table = {
                        {new Place(0, 40), 180L}, {new Place(1, 0), 120L}, {new Place(1, 120), 180L}, {new Place(2, 500), 100L},
                    };
                    for (Object[] row : table) {
                        expectEqual(row[1], ReadingProgress.charsToChapterEnd(lengths, contents, (Place) row[0]), "left at " + row[0]);
                    }
                    expectEqual(960L, ReadingProgress.charsToChapterEnd(lengths, null, new Place(0, 40)), "no contents yet: the book's end");
                })
                .add("page N of M in the chapter, shown once M is exact, from a place on a page or between two", work -> {
                    // Sections of 250, 500 and 120 characters laid out in pages of 100; a chapter starts mid-section.
                    ChapterPages.Layout pages = pagesOf(100, 250, 500, 120);
                    List<TocEntry> contents = List.of(new TocEntry("一", 0, new Place(0, 0), null),
                            new TocEntry("二", 0, new Place(1, 0), null), new TocEntry("三", 0, new Place(1, 300), null),
                            new TocEntry("四", 0, new Place(2, 0), null));
                    Object[][] table = {
                        {new Place(0, 0), "1 / 3"}, {new Place(0, 150), "2 / 3"}, {new Place(0, 249), "3 / 3"},
                        {new Place(1, 0), "1 / 3"}, {new Place(1, 250), "3 / 3"}, {new Place(1, 300), "1 / 2"},
                        {new Place(1, 499), "2 / 2"}, {new Place(2, 50), "1 / 2"},
                    };
                    for (Object[] row : table) {
                        ChapterPages chapter = ChapterPages.around(contents, (Place) row[0]);
                        expectEqual(null, chapter.figure((Place) row[0]), "nothing before counting at " + row[0]);
                        while (!chapter.step(pages)) {
                            expectEqual(null, chapter.figure((Place) row[0]), "nothing while counting at " + row[0]);
                        }
                        expectEqual(row[1], chapter.figure((Place) row[0]), "at " + row[0]);
                    }
                    ChapterPages first = ChapterPages.around(contents, new Place(0, 0));
                    first.step(pages);
                    first.cancel();
                    expect(first.step(pages) && first.figure(new Place(0, 0)) == null, "a cancelled count shows nothing");
                    ChapterPages counted = ChapterPages.around(contents, new Place(0, 0));
                    while (!counted.step(pages)) {
                        continue;
                    }
                    expectEqual(null, counted.figure(new Place(1, 0)), "another chapter's page has no figure here");
                    ChapterPages endless = ChapterPages.around(List.of(), new Place(0, 0));
                    int steps = 0;
                    while (!endless.step(pagesOf(1, 10 * ChapterPages.MOST_PAGES))) {
                        steps++;
                    }
                    expect(steps < ChapterPages.MOST_PAGES && endless.figure(new Place(0, 0)) == null, "a huge chapter is given up");
                })
                .add("the reader's pace: skimmed pages and pauses do not count, recent pages count most", work -> {
                    ReadingPace pace = ReadingPace.decode(null);
                    expectEqual(-1L, pace.minutesFor(1000), "unknown at first");
                    pace.pageRead(500, 500);
                    pace.pageRead(500, ReadingPace.PAUSED_MS + 1);
                    pace.pageRead(0, 60000);
                    expectEqual(-1L, pace.minutesFor(1000), "a skim, a pause and an empty page teach nothing");
                    pace.pageRead(300, 60000);
                    expectEqual(10L, pace.minutesFor(3000), "300 a minute");
                    pace.pageRead(800, 60000);
                    expectEqual(8L, ReadingPace.decode(pace.encode()).minutesFor(3000), "400 a minute (300 and 800 weighed 4 to 1), kept");
                    expectEqual(1L, pace.minutesFor(10), "at least a minute");
                    for (String kept : new String[] {"", "x", "-5", "NaN", "Infinity"}) {
                        expectEqual(-1L, ReadingPace.decode(kept).minutesFor(100), "kept " + kept);
                    }
                })
                .add("the export lists each chapter once, the words and the notes", work -> {
                    UiText words = UiText.forLocale(Locale.SIMPLIFIED_CHINESE);
                    Highlights marks = new Highlights();
                    marks.add(new Highlights.Highlight(new Place(0, 3), " 山很高 ", "", Highlights.Colour.GREEN, "", true));
                    marks.add(new Highlights.Highlight(new Place(1, 9), "潮水退了。", "", Highlights.Colour.YELLOW, "像那年", true));
                    marks.add(new Highlights.Highlight(new Place(1, 20), "等船", "", Highlights.Colour.BLUE, "", true));
                    List<TocEntry> contents = List.of(new TocEntry("第一章 山", 0, new Place(0, 0), null),
                            new TocEntry("第二章 海", 0, new Place(1, 0), null));
                    expectEqual("\u300A山居\u300B 划线与笔记\n\n第一章 山\n\u300C山很高\u300D\n\n第二章 海\n"
                            + "\u300C潮水退了。\u300D\n笔记\uFF1A像那年\n\u300C等船\u300D\n",
                            HighlightsExport.text("山居", marks, contents, words), "export");
                });
    }

    /** Pages of a fixed length in sections of the given lengths, a section's last page ending with it. */
    private static ChapterPages.Layout pagesOf(long pageLength, long... sections) {
        return at -> {
            if (at.section >= sections.length) {
                return null;
            }
            long end = Math.min(sections[at.section], at.offset + pageLength);
            Place next = end < sections[at.section] ? new Place(at.section, end)
                    : at.section + 1 < sections.length ? new Place(at.section + 1, 0) : null;
            return new Pager.Page<Object>(at, next, null, null);
        };
    }

    private static String places(Highlights marks) {
        List<String> places = new java.util.ArrayList<>();
        for (Highlights.Highlight h : marks.all()) {
            places.add(h.start.encode());
        }
        return String.join(" ", places);
    }
}
