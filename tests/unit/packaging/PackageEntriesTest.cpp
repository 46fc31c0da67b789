#include "TempDir.h"
#include "packaging/PackageEntries.h"

#include <gtest/gtest.h>

#include <zip.h>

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

std::map<std::string, std::pair<zip_uint16_t, std::string>> MethodsAndContents(const std::string& path)
{
    std::map<std::string, std::pair<zip_uint16_t, std::string>> entries;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    for (zip_int64_t i = 0; archive && i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string content(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, content.data(), content.size());
        zip_fclose(file);
        entries[stat.name] = {stat.comp_method, content};
    }
    zip_discard(archive);
    return entries;
}
}

TEST(PackageEntries, CompressedFormatsAreStoredAndTheRestStaysDeflated)
{
    TempDir temp;
    const std::string apk = (temp.path() / "demo_unsigned.apk").string();
    const std::string text(5000, 't');
    MakeArchive(apk, {{"classes.dex", text}, {"resources.arsc", text}, {"res/drawable-hdpi/tomelet.png", text},
                      {"com/x/demo/book1/%5f63/pic.JPG", text}, {"com/x/demo/book1/c1.xhtml", text},
                      {"com/x/demo/book1/song.ogg", text}, {"com/x/demo/book2/书.txt", text}});

    ASSERT_TRUE(StoreCompressedFormats(apk));

    const auto entries = MethodsAndContents(apk);
    const std::map<std::string, zip_uint16_t> expected{
        {"classes.dex", ZIP_CM_DEFLATE}, {"resources.arsc", ZIP_CM_STORE}, {"res/drawable-hdpi/tomelet.png", ZIP_CM_STORE},
        {"com/x/demo/book1/%5f63/pic.JPG", ZIP_CM_STORE}, {"com/x/demo/book1/c1.xhtml", ZIP_CM_DEFLATE},
        {"com/x/demo/book1/song.ogg", ZIP_CM_STORE}, {"com/x/demo/book2/书.txt", ZIP_CM_DEFLATE}};
    ASSERT_EQ(entries.size(), expected.size());
    for (const auto& [name, method] : expected) {
        EXPECT_EQ(entries.at(name).first, method) << name;
        EXPECT_EQ(entries.at(name).second, text) << name;
    }
    const auto names = PackageEntryNames(apk);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->count("com/x/demo/book2/书.txt"), 1u);
}

TEST(PackageEntries, WhatIsNoArchiveIsSaidSo)
{
    TempDir temp;
    const auto notZip = temp.path() / "made by fake";
    WriteFile(notZip, "made by fake java\n");
    EXPECT_FALSE(PackageEntryNames(notZip.string()));
    EXPECT_FALSE(StoreCompressedFormats(notZip.string()));
    EXPECT_EQ(ReadFile(notZip), "made by fake java\n");
    EXPECT_FALSE(PackageEntryNames((temp.path() / "missing.apk").string()));
}
