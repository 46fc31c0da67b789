#include "apkbuild/BuildHistory.h"
#include "foundation/KeyValueList.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(BuildHistory, EachBuildIsKeptUnderItsVersionCodeAndTheOldestGoBeyondTheLimit)
{
    TempDir book;
    const std::string package = (book.path() / "shelf.apk").string();
    WriteFile(book.path() / "other-1.apk", "another app");
    WriteFile(book.path() / "shelf-x.apk", "not a kept build");
    for (long long code = 1; code <= 4; ++code) {
        // Each build renames a new file over the package's name, as the build does.
        WriteFile(book.path() / "new.apk", "package " + std::to_string(code));
        fs::rename(book.path() / "new.apk", package);
        EXPECT_TRUE(KeepBuild(book.path().string(), "shelf", package, code, 3));
    }
    const std::vector<KeptBuild> kept = KeptBuilds(book.path().string(), "shelf");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].versionCode, 4);
    EXPECT_EQ(kept[2].versionCode, 2);
    // Every kept build holds its own package, not the latest one.
    EXPECT_EQ(ReadFile(kept[2].path), "package 2");
    EXPECT_EQ(kept[2].size, 9);
    EXPECT_GT(kept[0].modified, 0);
    EXPECT_EQ(ReadFile(package), "package 4");
    // Writing into the package's file leaves the kept build as it was.
    WriteFile(package, "copied over by hand");
    EXPECT_EQ(ReadFile(kept[0].path), "package 4");
    EXPECT_TRUE(fs::exists(book.path() / "other-1.apk"));
    EXPECT_TRUE(fs::exists(book.path() / "shelf-x.apk"));

    // A limit of 0 keeps nothing, and clears what was kept.
    EXPECT_TRUE(KeepBuild(book.path().string(), "shelf", package, 5, 0));
    EXPECT_TRUE(KeptBuilds(book.path().string(), "shelf").empty());
    EXPECT_EQ(ReadFile(package), "copied over by hand");
}

TEST(BuildHistory, LimitFromTheConfiguration)
{
    const struct { const char* text; int limit; } cases[] = {
        {"", 5}, {"0", 0}, {"12", 12}, {"1000", 100}, {"-2", 5}, {"ten", 5}, {"3 ", 5},
    };
    for (const auto& c : cases) {
        KeyValueList config;
        config.SetValue("KeepBuilds", c.text);
        EXPECT_EQ(KeptBuildLimit(config), c.limit) << c.text;
    }
}
