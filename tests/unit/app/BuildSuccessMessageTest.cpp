/*
 * Checks the HTML shown after a package was built. BuildSuccessMessage joins texts from the
 * language table with the outcome's path, warnings and version code and with the list of kept
 * builds. Language texts for the heading go in as markup, while paths and warning texts are
 * escaped. Many checks compare find with 0, which demands that the page begins with the given
 * text.
 */
#include "app/BuildSuccessMessage.h"
#include "apkbuild/BuildOutcome.h"
#include "foundation/AppState.h"

#include <gtest/gtest.h>

TEST(BuildSuccessMessage, OffersTheFolderAndThePhoneAndListsEarlierBuilds)
{
    AppState state;
    state.LangTable.SetValue("create_apk_success", "<b>Done!</b> Package:");
    state.LangTable.SetValue("open_folder", "Open the folder");
    state.LangTable.SetValue("install_on_phone", "Install on the phone");
    state.LangTable.SetValue("earlier_builds", "Earlier:");
    BuildOutcome outcome;
    outcome.package = "/a<b>/book/shelf.apk";
    // This number ties the outcome to the list of builds: the entry with the same version code is
    // left out of the earlier ones.
    outcome.versionCode = 3;

    // The folder name holds angle brackets to show that the path is escaped, while the bold tag of
    // the language text stays markup.
    const std::string alone = BuildSuccessMessage(outcome, {{3, "/a<b>/book/shelf-3.apk", 10, 0}}, state);
    EXPECT_EQ(alone.find("<b>Done!</b> Package:/a&lt;b&gt;/book/shelf.apk<div class=\"after\">"), 0u) << alone;
    EXPECT_NE(alone.find(R"(<a class="btn" href="Browser:openfolder">Open the folder</a>)"), std::string::npos);
    EXPECT_NE(alone.find(R"(<a class="btn" href="Browser:phone">Install on the phone</a>)"), std::string::npos);
    EXPECT_NE(alone.find(R"(<div id="phonemsg"></div>)"), std::string::npos);
    // The build just made is no earlier build.
    EXPECT_EQ(alone.find("Earlier:"), std::string::npos);

    const std::string withEarlier = BuildSuccessMessage(
        outcome, {{3, "/a<b>/book/shelf-3.apk", 10, 0}, {2, "/a<b>/book/shelf-2.apk", 3 * 1024 * 1024 / 2, 0}}, state);
    EXPECT_NE(withEarlier.find("<p>Earlier:</p><table class=\"builds\">"), std::string::npos);
    EXPECT_NE(withEarlier.find("<td>2</td>"), std::string::npos);
    // The size given is 3 * 1024 * 1024 / 2 = 1572864 bytes, which is shown as 1.5 MB.
    EXPECT_NE(withEarlier.find("<td>1.5 MB</td><td>/a&lt;b&gt;/book/shelf-2.apk</td>"), std::string::npos) << withEarlier;
    EXPECT_EQ(withEarlier.find("shelf-3.apk"), std::string::npos);
}

TEST(BuildSuccessMessage, APackageWithWarningsIsNeverPlainlyDone)
{
    AppState state;
    state.LangTable.SetValue("create_apk_success", "<b>Done!</b> Package:");
    state.LangTable.SetValue("create_apk_warned", "<b>Built, with warnings.</b> Package:");
    state.LangTable.SetValue("small_icon_note", "small <icon>");
    state.LangTable.SetValue("encoding_cn", "Simplified Chinese (GBK)");
    state.LangTable.SetValue("encoding_en", "Other scripts (UTF-8)");
    // The places are filled by number, not by order: %4 stands before %3 here, so filling them
    // from left to right would swap the two encodings.
    state.LangTable.SetValue("warning_book_encoding", "Book %1 (%2) is in %4, not %3.");
    BuildOutcome outcome;
    outcome.package = "/b/shelf.apk";
    // The encoding names are replaced by their texts from the language table, GBK by that of
    // encoding_cn and UTF-8 by that of encoding_en. The small icon warning carries a language key
    // as its only value, and the text found under it is escaped.
    outcome.warnings = {{WarningKind::BookEncoding, {"1", "/books/a&b.zip", "GBK", "UTF-8"}}, {WarningKind::SmallIcon, {"small_icon_note"}}};

    const std::string html = BuildSuccessMessage(outcome, {}, state);
    EXPECT_EQ(html.find("Done!"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>Built, with warnings.</b> Package:/b/shelf.apk<ul class=\"warnings\">"
                        "<li>Book 1 (/books/a&amp;b.zip) is in Other scripts (UTF-8), not Simplified Chinese (GBK).</li>"
                        "<li>small &lt;icon&gt;</li></ul>"),
              0u)
        << html;
}
