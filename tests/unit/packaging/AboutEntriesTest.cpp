/*
 * ApplyAboutEntries carries the publisher and privacy entries of a project into the config.ini of
 * a package folder. The tests write a template config, apply a project and compare the file,
 * including the case where the project has neither entry.
 */
#include "BuildTestDoubles.h"
#include "packaging/AboutEntries.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> ConfigLines(const fs::path& path)
{
    // Reading through KeyValueList compares entries and their order, leaving line ends out of it.
    KeyValueList config;
    config.LoadFromFile(path.string());
    return config.Lines();
}
}

TEST(AboutEntriesTest, ThePublisherAndPrivacyPolicyJoinTheTemplatesConfig)
{
    struct Case {
        const char* publisher;
        const char* privacy;
        std::vector<std::string> lines;
    };
    // An empty entry adds no line at all. The first address contains a second "=", which must stay
    // in the value instead of splitting it. The privacy entry may equally be plain text.
    for (const Case& c : {
             Case{"山居书社", "https://example.org/privacy?app=1", {"bg_color=white", "publisher=山居书社", "privacy_url=https://example.org/privacy?app=1"}},
             Case{"", "本应用不收集任何信息，也不联网。", {"bg_color=white", "privacy_url=本应用不收集任何信息，也不联网。"}},
             Case{"港灣出版", "", {"bg_color=white", "publisher=港灣出版"}},
         }) {
        TempDir temp;
        AppState state;
        WriteFile(temp.path() / "config.ini", "bg_color=white\r\n");
        state.Project.SetValue("publisher", c.publisher);
        state.Project.SetValue("privacy_url", c.privacy);
        ApplyAboutEntries(state, temp.path().string());
        EXPECT_EQ(ConfigLines(temp.path() / "config.ini"), c.lines) << c.publisher << c.privacy;
    }
}

TEST(AboutEntriesTest, AnOldProjectLeavesThePackageAsItWas)
{
    TempDir temp;
    AppState state;
    state.Project.SetValue("appid", "oldbook");
    ApplyAboutEntries(state, temp.path().string());
    // With nothing to add, a missing config.ini must not be created.
    EXPECT_FALSE(fs::exists(temp.path() / "config.ini"));

    WriteFile(temp.path() / "config.ini", "bg_color=white\r\n");
    ApplyAboutEntries(state, temp.path().string());
    // Compared as raw bytes here, so even a rewrite that changed only the line ends would fail.
    EXPECT_EQ(ReadFile(temp.path() / "config.ini"), "bg_color=white\r\n");
}
