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
    outcome.versionCode = 3;
    outcome.warnings = {"<br>small icon"};

    const std::string alone = BuildSuccessMessage(outcome, {{3, "/a<b>/book/shelf-3.apk", 10, 0}}, state);
    EXPECT_EQ(alone.find("<b>Done!</b> Package:/a&lt;b&gt;/book/shelf.apk<br>small icon"), 0u) << alone;
    EXPECT_NE(alone.find(R"(<a class="btn" href="Browser:openfolder">Open the folder</a>)"), std::string::npos);
    EXPECT_NE(alone.find(R"(<a class="btn" href="Browser:phone">Install on the phone</a>)"), std::string::npos);
    EXPECT_NE(alone.find(R"(<div id="phonemsg"></div>)"), std::string::npos);
    // The build just made is no earlier build.
    EXPECT_EQ(alone.find("Earlier:"), std::string::npos);

    const std::string withEarlier = BuildSuccessMessage(
        outcome, {{3, "/a<b>/book/shelf-3.apk", 10, 0}, {2, "/a<b>/book/shelf-2.apk", 3 * 1024 * 1024 / 2, 0}}, state);
    EXPECT_NE(withEarlier.find("<p>Earlier:</p><table class=\"builds\">"), std::string::npos);
    EXPECT_NE(withEarlier.find("<td>2</td>"), std::string::npos);
    EXPECT_NE(withEarlier.find("<td>1.5 MB</td><td>/a&lt;b&gt;/book/shelf-2.apk</td>"), std::string::npos) << withEarlier;
    EXPECT_EQ(withEarlier.find("shelf-3.apk"), std::string::npos);
}
