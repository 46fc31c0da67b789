/*
 * Checks how a build names, places and cleans up its staging folder. The suffix comes from the
 * time of day, written as a fraction of a day by FormatGeneral15; the folder lies below the user's
 * cache folder; and a StagingClaim held for the length of a build keeps RemoveStaleStagingFolders
 * from deleting it.
 */
#include "TempDir.h"
#include "packaging/StagingFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

TEST(StagingSuffix, FollowsTheTimeOfDay)
{
    struct Case { int millisecondsOfDay; const char* suffix; };
    // The time is divided by the 86400000 milliseconds of a day, and a longer text loses its first
    // four characters. 13 hours give 0.541666666666667, of which 1666666666667 remains; 3 hours
    // give 0.125 and leave 5. Short texts such as 0.5 stay whole.
    for (Case c : {Case{0, "0"}, Case{13 * 3600000, "1666666666667"}, Case{12 * 3600000, "0.5"},
                   Case{3 * 3600000, "5"}, Case{1, "740740740741E-8"}, Case{8640000, "0.1"},
                   Case{86399999, "9999988425926"}}) {
        EXPECT_EQ(StagingSuffix(c.millisecondsOfDay), c.suffix) << c.millisecondsOfDay;
    }
}

TEST(FormatGeneral15, WritesFifteenSignificantDigitsWithoutTrailingZeros)
{
    struct Case { double value; const char* text; };
    // The exponent form starts below 0.0001, and at 1e15, which has more digits before the point
    // than the fifteen allowed.
    for (Case c : {Case{0, "0"}, Case{0.5, "0.5"}, Case{0.0001, "0.0001"}, Case{0.00001, "1E-5"},
                   Case{1.0 / 3, "0.333333333333333"}, Case{2.0 / 3, "0.666666666666667"}, Case{42, "42"},
                   Case{1234.5, "1234.5"}, Case{1e15, "1E15"}, Case{-0.25, "-0.25"}}) {
        EXPECT_EQ(FormatGeneral15(c.value), c.text) << c.value;
    }
}

TEST(StagingFolderPath, LiesInAPrivateCacheFolder)
{
    TempDir temp;
    // The value is copied into a string because setenv may make the pointer from getenv invalid.
    const char* previous = std::getenv("XDG_CACHE_HOME");
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_CACHE_HOME", (temp.path() / "cache").c_str(), 1);

    EXPECT_EQ(StagingFolderPath(13 * 3600000), (temp.path() / "cache/folvane/mffvmtool1666666666667").string());
    struct stat info {};
    ASSERT_EQ(::stat((temp.path() / "cache/folvane").c_str(), &info), 0);
    // Only the owner may enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A variable that was not set has to be removed again, since an empty value is not the same as
    // none. Later tests in this process would see the difference.
    if (previous)
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

TEST(RemoveStaleStagingFolders, RemovesOnlyWhatNoRunningBuildClaims)
{
    TempDir temp;
    const std::string base = temp.path().string();
    WriteFile(temp.path() / "mffvmtool5/bin/.DS_Store", "left by a killed build");
    // The lock file exists but nobody holds it, so its presence alone must not protect the folder.
    WriteFile(temp.path() / "mffvmtool5.lock", "");
    WriteFile(temp.path() / "mffvmtool7/bin/book", "no lock file at all");
    WriteFile(temp.path() / "other/keep", "not ours");
    WriteFile(temp.path() / "mffvmtool9.lock", "");  // a lock whose folder is gone
    {
        // The claim lasts to the end of this block. It is held by the same process that cleans up,
        // so it has to count against its own process too.
        StagingClaim running(base + "/mffvmtool3");
        WriteFile(temp.path() / "mffvmtool3/bin/book", "in use");

        RemoveStaleStagingFolders(base);

        EXPECT_TRUE(std::filesystem::exists(temp.path() / "mffvmtool3/bin/book"));
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "mffvmtool5"));
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "mffvmtool5.lock"));
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "mffvmtool7"));
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "mffvmtool9.lock"));
        EXPECT_TRUE(std::filesystem::exists(temp.path() / "other/keep"));
    }
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "mffvmtool3.lock")) << "an ended claim leaves no lock file";
}
