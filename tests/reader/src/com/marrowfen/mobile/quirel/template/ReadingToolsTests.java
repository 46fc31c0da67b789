package com.marrowfen.mobile.quirel.template;

import static com.marrowfen.mobile.quirel.template.Cases.expect;
import static com.marrowfen.mobile.quirel.template.Cases.expectEqual;

import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Locale;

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
                });
    }
}
