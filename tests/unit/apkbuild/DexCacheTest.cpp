#include "MakeArchive.h"
#include "TempDir.h"
#include "apkbuild/DexCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

TEST(DexCache, TheKeyChangesWithEveryInputOfTheConverterAndOnlyWithThem)
{
    TempDir temp;
    const fs::path jar = temp.path() / "dx.jar";
    const fs::path bin = temp.path() / "bin";
    const fs::path library = temp.path() / "lib" / "dexlib.jar";
    const auto makeConverter = [&](std::vector<std::pair<std::string, std::string>> files) {
        files.emplace_back("META-INF/MANIFEST.MF", "Main-Class: dx.Main\r\nClass-Path: lib/dexlib.jar\r\n");
        MakeArchive(jar.string(), files);
    };
    makeConverter({});
    WriteFile(library, "library");
    WriteFile(bin / "a/A.class", "class A");
    WriteFile(bin / "B.class", "class B");
    WriteFile(bin / "notes.txt", "not read");
    const auto key = [&] { return DexCache::KeyOf(jar.string(), bin.string()); };
    const std::optional<std::string> before = key();
    ASSERT_TRUE(before);
    WriteFile(bin / "notes.txt", "still not read");
    EXPECT_EQ(key(), before) << "a file that is no class";

    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"a class's byte", [&] { WriteFile(bin / "B.class", "class C"); }},
        {"a class's path", [&] { fs::rename(bin / "B.class", bin / "a/B.class"); }},
        {"a new class", [&] { WriteFile(bin / "D.class", ""); }},
        {"the converter", [&] { makeConverter({{"dx/Main.class", "converter 2"}}); }},
        {"a library the converter names", [&] { WriteFile(library, "library 2"); }},
        {"that library gone", [&] { fs::remove(library); }},
    };
    std::optional<std::string> last = before;
    for (const auto& [change, make] : changes) {
        make();
        const std::optional<std::string> now = key();
        ASSERT_TRUE(now) << change;
        EXPECT_NE(now, last) << change;
        last = now;
    }
    EXPECT_FALSE(DexCache::KeyOf((temp.path() / "missing.jar").string(), bin.string()));
}

TEST(DexCache, AFolderKeepsTheMostRecentlyUsedConversionsOnly)
{
    TempDir temp;
    const std::string dexFile = (temp.path() / "classes.dex").string();
    const std::string kept = (temp.path() / "kept").string();
    const auto keyNumbered = [](int n) { return "key " + std::to_string(n); };
    DexCache cache(kept);
    for (int n = 0; n <= static_cast<int>(DexCache::kKeptFiles); ++n) {
        WriteFile(dexFile, "dex " + std::to_string(n));
        cache.Keep(keyNumbered(n), dexFile);
    }
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(kept), fs::directory_iterator())),
              DexCache::kKeptFiles);

    // A later window finds the last one kept, and writes it whole; another key is not kept.
    DexCache later(kept);
    fs::remove(dexFile);
    ASSERT_TRUE(later.WriteKept(keyNumbered(DexCache::kKeptFiles), dexFile));
    EXPECT_EQ(ReadFile(dexFile), "dex " + std::to_string(DexCache::kKeptFiles));
    EXPECT_FALSE(later.WriteKept("another key", dexFile));
}
