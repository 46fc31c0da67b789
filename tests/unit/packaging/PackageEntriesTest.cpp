/*
 * Checks that PackageEntryNames lists an archive's entries as a set of full names, with UTF-8
 * names kept byte for byte. A file that is no archive, or is missing, gives a result that tests
 * false.
 */
#include "MakeArchive.h"
#include "TempDir.h"
#include "packaging/PackageEntries.h"

#include <gtest/gtest.h>

#include <set>

TEST(PackageEntries, AnArchiveGivesTheNamesOfItsEntries)
{
    TempDir temp;
    const std::string archive = (temp.path() / "unsigned.apk").string();
    MakeArchive(archive, {{"classes.dex", "dex"}, {"com/x/demo/book1/书.txt", "text"}});
    EXPECT_EQ(PackageEntryNames(archive), (std::set<std::string>{"classes.dex", "com/x/demo/book1/书.txt"}));
}

TEST(PackageEntries, WhatIsNoArchiveIsSaidSo)
{
    TempDir temp;
    const auto notZip = temp.path() / "made by fake";
    WriteFile(notZip, "made by fake java\n");
    // The result itself is tested here, not its size: failure to read an archive is told apart
    // from a set of names.
    EXPECT_FALSE(PackageEntryNames(notZip.string()));
    EXPECT_FALSE(PackageEntryNames((temp.path() / "missing.apk").string()));
}
