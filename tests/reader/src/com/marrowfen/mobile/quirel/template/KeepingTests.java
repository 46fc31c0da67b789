package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.BookCaches;
import com.marrowfen.mobile.quirel.template.book.BoundedCache;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.reading.BookSearch;
import com.marrowfen.mobile.quirel.template.reading.Bookmarks;
import com.marrowfen.mobile.quirel.template.reading.ReadingSettings;
import com.marrowfen.mobile.quirel.template.typeset.ImageSampling;
import com.marrowfen.mobile.quirel.template.typeset.TapZones;
import java.io.File;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

/**
 * What the reader keeps: its settings (places, bookmarks, reading settings), its caches (book
 * copies, decoded text, pictures at page size), and book search.
 */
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
                    expect(settings.brightness == 0 && settings.warmth == 0 && settings.volumeKeys
                            && settings.taps.encode().equals(TapZones.SIDES),
                            "the system's brightness, no filter, volume keys turning pages, the left side turning back");
                    ReadingSettings window = ReadingSettings.decode("brightness=150;warmth=-3;volume=false;taps=true");
                    expectEqual("100 0 false " + TapZones.FORWARD_BOTH, window.brightness + " " + window.warmth + " "
                            + window.volumeKeys + " " + window.taps.encode(), "clamped and read; an earlier version's taps forward");
                    expectEqual(window.encode(), ReadingSettings.decode(window.encode()).encode(), "kept");
                })
                .add("tap zones: each ninth of the page does what the reader chose, mirrored when asked; damaged ones fall back", work -> {
                    TapZones zones = ReadingSettings.decode("zones=BMFNMNFFB").taps;
                    // x, y on a 300 by 600 page, mirrored or not, and the action.
                    Object[][] table = {
                        {0f, 0f, false, TapZones.Action.BACK}, {150f, 100f, false, TapZones.Action.MENU},
                        {299f, 199f, false, TapZones.Action.FORWARD}, {0f, 300f, false, TapZones.Action.NOTHING},
                        {299f, 599f, false, TapZones.Action.BACK}, {0f, 599f, false, TapZones.Action.FORWARD},
                        {0f, 0f, true, TapZones.Action.FORWARD}, {299f, 599f, true, TapZones.Action.FORWARD},
                        {0f, 599f, true, TapZones.Action.BACK}, {-5f, 900f, false, TapZones.Action.FORWARD},
                    };
                    for (Object[] row : table) {
                        expectEqual(row[3], zones.at((Float) row[0], (Float) row[1], 300, 600, (Boolean) row[2]),
                                "at " + row[0] + "," + row[1] + (((Boolean) row[2]) ? " mirrored" : ""));
                    }
                    expectEqual(TapZones.Action.BACK, TapZones.Action.NOTHING.following(), "a tap on a cell cycles through the four");
                    for (String damaged : new String[] {"BMF", "BMFBMFBMX", "BMFBMFBMFB", ""}) {
                        expectEqual(TapZones.SIDES, ReadingSettings.decode("zones=" + damaged).taps.encode(), "kept " + damaged);
                    }
                })
                .add("search finds matches across window borders, ignoring case, in reading order", work -> {
                    String filler = "x".repeat(65_530);
                    BookFixtures apk = new BookFixtures()
                            .put("book1/1.txt", filler + "NeedLE" + filler + "needle")
                            .put("book1/2.txt", "İ needle");
                    try (BookFixtures.Opened opened = BookFixtures.openFirst(apk.writeApk(work.resolve("a.apk")), "encoding=UTF-8", null)) {
                        List<BookSearch.Result> found = BookSearch.find(opened.book(), "needle", null, () -> false);
                        StringBuilder places = new StringBuilder();
                        for (BookSearch.Result result : found) {
                            places.append(result.place).append(' ');
                        }
                        expectEqual("0:65530 0:131066 1:2 ", places.toString(), "places");
                        expect(found.get(0).excerpt.contains("NeedLE") && found.get(0).excerpt.startsWith("\u2026"), "excerpt");
                        expect(BookSearch.find(opened.book(), "needle", null, () -> true).isEmpty(), "a stopped search finds nothing more");
                        List<String> streamed = new ArrayList<>();
                        int[] stopAfter = {1};
                        BookSearch.find(opened.book(), "needle", null, new Place(0, 0), BookSearch.MAX_RESULTS,
                                () -> streamed.size() >= stopAfter[0], new BookSearch.Found() {
                            @Override
                            public void result(BookSearch.Result result) {
                                streamed.add("found " + result.place);
                            }

                            @Override
                            public void searched(int section, int sections, long chars) {
                                streamed.add(section + "/" + sections + " " + chars);
                            }
                        });
                        expectEqual("[found 0:65530, 0/2 65536]", streamed.toString(), "results and progress as found; stopped at once");
                    }
                })
                .add("a search hands on its share of results and says where it goes on; nothing is left out", work -> {
                    String text = "ab needle ".repeat(700);
                    BookFixtures apk = new BookFixtures().put("book1/1.txt", text).put("book1/2.txt", "needle needle");
                    try (BookFixtures.Opened opened = BookFixtures.openFirst(apk.writeApk(work.resolve("a.apk")), "encoding=UTF-8", null)) {
                        List<String> shares = new ArrayList<>();
                        Set<String> places = new java.util.HashSet<>();
                        Place from = new Place(0, 0);
                        while (from != null) {
                            List<BookSearch.Result> share = new ArrayList<>();
                            from = BookSearch.find(opened.book(), "needle", null, from, BookSearch.MAX_RESULTS, () -> false,
                                    new BookSearch.Found() {
                                        @Override
                                        public void result(BookSearch.Result result) {
                                            share.add(result);
                                            places.add(result.place.encode());
                                        }

                                        @Override
                                        public void searched(int section, int sections, long chars) {
                                            // Only the results count here.
                                        }
                                    });
                            shares.add(share.size() + (from == null ? "" : "@" + from.encode()));
                        }
                        expectEqual("[300@0:3003, 300@0:6003, 102]", shares.toString(), "shares and where each goes on");
                        expectEqual(702, places.size(), "every match once");
                    }
                })
                .add("only the current package's book copies stay in the cache", work -> {
                    File root = work.resolve("books").toFile();
                    File apk = Files.write(work.resolve("app.apk"), new byte[] {1}).toFile();
                    File current = BookCaches.forPackage(root, apk);
                    Files.write(current.toPath().resolve("text-1.index"), new byte[] {1});
                    expectEqual(current, BookCaches.forPackage(root, apk), "the same package, the same folder");
                    expect(new File(current, "text-1.index").isFile(), "its files kept");
                    Files.write(root.toPath().resolve("text-old.bytes"), new byte[] {2});
                    Files.write(apk.toPath(), new byte[] {1, 2});
                    File updated = BookCaches.forPackage(root, apk);
                    expectEqual(List.of(updated.getName()), List.of(root.list()), "an updated package's copies replace the old");
                })
                .add("caches are bounded by size; pictures fit the page", work -> {
                    BoundedCache<String, String> cache = new BoundedCache<>(10, String::length);
                    cache.put("a", "aaaa");
                    cache.put("b", "bbbb");
                    cache.get("a");
                    cache.put("c", "cccc");
                    expect(cache.get("b") == null && cache.get("a") != null && cache.get("c") != null, "the least used goes first");
                    cache.put("huge", "x".repeat(50));
                    expect(cache.count() == 1 && cache.get("huge") != null, "a value over the bound alone stays, as the newest");
                    int[][] pictures = {
                        // width, height, page width, page height, shown width, shown height, sample
                        {1200, 1600, 1080, 1800, 1080, 1440, 1},
                        {4000, 3000, 1000, 2000, 1000, 750, 4},
                        {300, 200, 1080, 1800, 300, 200, 1},
                        {10000, 10, 100, 100, 100, 1, 8},
                    };
                    for (int[] p : pictures) {
                        int[] shown = ImageSampling.fittedSize(p[0], p[1], p[2], p[3]);
                        expectEqual(p[4] + "x" + p[5], shown[0] + "x" + shown[1], "shown size of " + p[0] + "x" + p[1]);
                        expectEqual(p[6], ImageSampling.sampleSize(p[0], p[1], shown[0], shown[1]), "sampling of " + p[0] + "x" + p[1]);
                    }
                });
    }
}
