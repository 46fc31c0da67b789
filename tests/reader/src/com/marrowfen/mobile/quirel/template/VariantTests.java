package com.marrowfen.mobile.quirel.template;

import com.marrowfen.mobile.quirel.template.book.Book;
import com.marrowfen.mobile.quirel.template.book.Place;
import com.marrowfen.mobile.quirel.template.reading.BookSearch;
import com.marrowfen.mobile.quirel.template.variants.ChineseVariants;
import com.marrowfen.mobile.quirel.template.variants.VariantBook;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

/**
 * Simplified and traditional Chinese with the variant tables the template assembler compacts
 * from OpenCC's dictionaries (their folder in the system property reader.variants): phrases in
 * context, lengths kept, a book shown converted across slice ends, and search in either form.
 */
final class VariantTests {
    private VariantTests() {
    }

    static ChineseVariants table(String name) throws Exception {
        return new ChineseVariants(Files.readAllBytes(Path.of(System.getProperty("reader.variants"), name)));
    }

    static Cases cases() {
        return new Cases()
                .add("phrases convert by the longest match, in either direction, keeping lengths", work -> {
                    ChineseVariants toTraditional = table(ChineseVariants.TO_TRADITIONAL);
                    ChineseVariants toSimplified = table(ChineseVariants.TO_SIMPLIFIED);
                    String[][] pairs = {
                        {"他的头发很长", "他的頭髮很長"},
                        {"经济发展", "經濟發展"},
                        {"后来皇后走了", "後來皇后走了"},
                        {"干部举起干杯说若干", "幹部舉起乾杯說若干"},
                        {"衣服干净", "衣服乾淨"},
                        {"ABC 123，「山」", "ABC 123，「山」"},
                        {"𠀀字", "𠀀字"},
                    };
                    for (String[] pair : pairs) {
                        String converted = toTraditional.convert(pair[0]);
                        expectEqual(pair[1], converted, "to traditional");
                        expectEqual(pair[0].length(), converted.length(), "length kept");
                    }
                    expectEqual("他的头发很长，后来经济发展", toSimplified.convert("他的頭髮很長，後來經濟發展"), "to simplified");
                    expectEqual("乾", toTraditional.convert("干杯").substring(0, 1), "a phrase decides the character");
                })
                .add("a book shown converted: slices, contents and search in either form", work -> {
                    ChineseVariants toTraditional = table(ChineseVariants.TO_TRADITIONAL);
                    ChineseVariants toSimplified = table(ChineseVariants.TO_SIMPLIFIED);
                    BookFixtures apk = new BookFixtures().put("book1/1.txt", "第一章 头发\n他的头发很长。\n".getBytes(BookFixtures.GBK));
                    try (BookFixtures.Opened opened = TextBookTests.openText(apk.writeApk(work.resolve("a.apk")), null)) {
                        Book shown = VariantBook.of(opened.book(), toTraditional);
                        expectEqual("他的頭髮很長", shown.slice(0, 7, 6).text(), "a slice");
                        expectEqual("髮", shown.slice(0, 10, 1).text(), "a phrase across a slice's start");
                        expectEqual("頭", shown.slice(0, 9, 1).text(), "a phrase across a slice's end");
                        expectEqual("第一章 頭髮", shown.contents().get(0).title, "contents");
                        expect(VariantBook.of(shown, null) == opened.book(), "the book's own form again");
                        for (String phrase : new String[] {"头发", "頭髮", "頭发"}) {
                            List<BookSearch.Result> found = BookSearch.find(shown.searchView(), phrase, toSimplified, () -> false);
                            expectEqual(2, found.size(), "search for " + phrase);
                            expectEqual(new Place(0, 9), found.get(1).place, "place of " + phrase);
                        }
                    }
                });
    }
}
