#include "TempDir.h"
#include "packaging/PackageEntries.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <map>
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

TEST(PackageEntries, CompressedFormatsMoveIntoTheResourcesArchiveStored)
{
    TempDir temp;
    const std::string resources = (temp.path() / "resources.ap_").string();
    const std::string text(5000, 't');
    MakeArchive(resources, {{"resources.arsc", text}, {"AndroidManifest.xml", text}});
    const std::filesystem::path bin = temp.path() / "bin";
    const std::vector<std::string> moving{"com/x/demo/book1/%5f63/pic.JPG", "com/x/demo/book1/song.ogg", "com/x/demo/.cover.png"};
    const std::vector<std::string> staying{"com/x/demo/book1/c1.xhtml", "com/x/demo/book2/书.txt", "com/x/demo/Reader.class"};
    for (const std::string& name : moving)
        WriteFile(bin / name, text);
    for (const std::string& name : staying)
        WriteFile(bin / name, text);
    std::filesystem::create_symlink(bin / moving[0], bin / "com/x/demo/link.jpg");

    const auto moved = MoveCompressedFormatsInto(resources, bin.string());

    ASSERT_TRUE(moved);
    EXPECT_EQ(std::set<std::string>(moved->begin(), moved->end()), std::set<std::string>(moving.begin(), moving.end()));
    const auto entries = MethodsAndContents(resources);
    EXPECT_EQ(entries.size(), 2 + moving.size());
    EXPECT_EQ(entries.at("resources.arsc").first, ZIP_CM_STORE);
    EXPECT_EQ(entries.at("AndroidManifest.xml").first, ZIP_CM_DEFLATE);
    for (const std::string& name : moving) {
        EXPECT_EQ(entries.at(name), std::make_pair(zip_uint16_t{ZIP_CM_STORE}, text)) << name;
        EXPECT_FALSE(std::filesystem::exists(bin / name)) << name;
    }
    for (const std::string& name : staying)
        EXPECT_TRUE(std::filesystem::exists(bin / name)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(bin / "com/x/demo/link.jpg")) << "links are never followed";
}

TEST(PackageEntries, WhatIsNoArchiveIsSaidSo)
{
    TempDir temp;
    const auto notZip = temp.path() / "made by fake";
    WriteFile(notZip, "made by fake java\n");
    WriteFile(temp.path() / "bin/cover.png", "picture");
    EXPECT_FALSE(PackageEntryNames(notZip.string()));
    EXPECT_FALSE(MoveCompressedFormatsInto(notZip.string(), (temp.path() / "bin").string()));
    EXPECT_EQ(ReadFile(notZip), "made by fake java\n");
    EXPECT_EQ(ReadFile(temp.path() / "bin/cover.png"), "picture") << "nothing moved";
    EXPECT_FALSE(PackageEntryNames((temp.path() / "missing.apk").string()));
}
