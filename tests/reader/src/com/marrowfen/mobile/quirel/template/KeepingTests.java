package com.marrowfen.mobile.quirel.template;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

import java.util.List;

/** What the reader keeps in its settings (places, bookmarks, reading settings) and book search. */
final class KeepingTests {
    private KeepingTests() {
    }

    static Cases cases() {
        return new Cases()
                .add("kept places read back; anything else is the book's start", work -> {
                    expectEqual(new Place(12, 1L << 33), Place.decode(new Place(12, 1L << 33).encode()), "round trip");
                    for (String kept : new String[] {null, "", "7", ":5", "a:b", "-1:4", "3:-2", "1:2:3", "99999999999:1"}) {
                        expectEqual(new Place(0, 0), Place.decode(kept), "kept " + kept);
                    }
                })
                .add("bookmarks: reading order, one per place, damaged lines passed over", work -> {
                    Bookmarks marks = Bookmarks.decode("2:5\tlater\nnot a mark\n\n0:9\tearlier\n");
                    marks.add(new Place(1, 0), "  a   middle\nmark with a label longer than forty characters in all  ");
                    marks.add(new Place(0, 9), "earlier again");
                    Bookmarks kept = Bookmarks.decode(marks.encode());
                    List<Bookmarks.Mark> list = kept.marks();
                    expectEqual(3, list.size(), "marks");
                    expectEqual("0:9 earlier again|1:0 a middle mark with a label longer than f\u2026|2:5 later",
                            list.get(0).place + " " + list.get(0).label + "|" + list.get(1).place + " " + list.get(1).label
                                    + "|" + list.get(2).place + " " + list.get(2).label, "order and labels");
                    kept.remove(new Place(1, 0));
                    expectEqual(2, kept.marks().size(), "removed");
                })
                .add("reading settings: defaults for what is missing, unreadable or out of range", work -> {
                    ReadingSettings settings = ReadingSettings.decode("font=99;spacing=abc;theme=PURPLE;paged=false;awake=true;x");
                    expectEqual(ReadingSettings.MAX_FONT_SP, settings.fontSp, "font clamped");
                    expectEqual(1.4f, settings.spacing, "spacing default");
                    expectEqual(ReadingSettings.Theme.SYSTEM, settings.theme, "theme default");
                    expect(!settings.paged && settings.keepScreenOn, "flags");
                    ReadingSettings again = ReadingSettings.decode(settings.encode());
                    expectEqual(settings.encode(), again.encode(), "round trip");
                    expectEqual(ReadingSettings.Theme.NIGHT, again.shownTheme(true), "system theme follows dark mode");
                    again.theme = ReadingSettings.Theme.SEPIA;
                    expectEqual(ReadingSettings.Theme.SEPIA, again.shownTheme(true), "a chosen theme stays");
                })
                .add("search finds matches across window borders, ignoring case, in reading order", work -> {
                    String filler = "x".repeat(65_530);
                    BookFixtures apk = new BookFixtures()
                            .put("book1/1.txt", filler + "NeedLE" + filler + "needle")
                            .put("book1/2.txt", "İ needle");
                    try (BookFixtures.Opened opened = BookFixtures.openFirst(apk.writeApk(work.resolve("a.apk")), "encoding=UTF-8", null)) {
                        List<BookSearch.Result> found = BookSearch.find(opened.book(), "needle", () -> false);
                        StringBuilder places = new StringBuilder();
                        for (BookSearch.Result result : found) {
                            places.append(result.place).append(' ');
                        }
                        expectEqual("0:65530 0:131066 1:2 ", places.toString(), "places");
                        expect(found.get(0).excerpt.contains("NeedLE") && found.get(0).excerpt.startsWith("\u2026"), "excerpt");
                        expect(BookSearch.find(opened.book(), "needle", () -> true).isEmpty(), "a stopped search finds nothing more");
                    }
                });
    }
}
