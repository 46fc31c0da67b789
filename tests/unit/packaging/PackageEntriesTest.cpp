#include "TempDir.h"
#include "packaging/PackageEntries.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <set>

namespace {
void MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : files) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    ASSERT_EQ(zip_close(archive), 0);
}
}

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
    EXPECT_FALSE(PackageEntryNames(notZip.string()));
    EXPECT_FALSE(PackageEntryNames((temp.path() / "missing.apk").string()));
}
