/*
 * Exercises a folder of converted dex files looked up by key. KeyOf derives a key from the
 * converter jar, the libraries its manifest names and the class files; Keep stores a dex under a
 * key, and WriteKept writes it back out or returns false. The tests work on real files in a
 * temporary folder, and open new DexCache objects on the same folder to show that what is kept
 * lives on disk and not in the object.
 */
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
        // Class-Path is relative to the jar's own folder, so this entry leads to the library file
        // in lib beside dx.jar. The manifest goes into each jar built here, which leaves the
        // converter's other entries as the only difference between two builds.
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

    // The changes pile up in this order, and each key is compared with the one just before it. The
    // rename depends on B.class still being in place, and the library must be rewritten before it
    // is removed.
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
        // A key is still expected once the library is gone: a missing library changes the key,
        // while a missing converter jar, checked after the loop, gives no key at all.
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
    // The bound is inclusive, so one more conversion is kept than the folder may hold. With a
    // limit of 3, keys 0 to 3 would be stored and one file would have to go.
    for (int n = 0; n <= static_cast<int>(DexCache::kKeptFiles); ++n) {
        WriteFile(dexFile, "dex " + std::to_string(n));
        cache.Keep(keyNumbered(n), dexFile);
    }
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(kept), fs::directory_iterator())),
              DexCache::kKeptFiles);

    // A later window finds the last one kept, and writes it whole; another key is not kept.
    DexCache later(kept);
    // With the output file removed, the bytes read below can only come from the kept folder.
    fs::remove(dexFile);
    ASSERT_TRUE(later.WriteKept(keyNumbered(DexCache::kKeptFiles), dexFile));
    EXPECT_EQ(ReadFile(dexFile), "dex " + std::to_string(DexCache::kKeptFiles));
    EXPECT_FALSE(later.WriteKept("another key", dexFile));
}

// A kept file is a conversion of the key it is looked up by, and of nothing else; what fails is
// converted anew and replaced.
TEST(DexCache, AKeptFileThatIsNotThisKeysOwnConversionIsNotUsed)
{
    TempDir temp;
    const std::string dexFile = (temp.path() / "classes.dex").string();
    const fs::path kept = temp.path() / "kept";
    // Rebuilds the name a kept file has on disk: the key's bytes in lowercase hex, so "this app"
    // becomes 7468697320617070.dex. It must match the naming inside DexCache, or the changes below
    // would miss the real file. The unsigned char keeps bytes above 127 from giving a negative
    // index.
    const auto keptFile = [&](const std::string& key) {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned char byte : key)
            hex = hex + digits[byte >> 4] + digits[byte & 15];
        return kept / (hex + ".dex");
    };
    const auto keepAs = [&](const std::string& key, const std::string& dex) {
        WriteFile(dexFile, dex);
        DexCache(kept.string()).Keep(key, dexFile);
    };
    const fs::path elsewhere = temp.path() / "elsewhere.dex";

    const std::vector<std::pair<const char*, std::function<void()>>> tampering{
        {"another app's file copied over", [&] { fs::copy_file(keptFile("other app"), keptFile("this app"),
                                                                 fs::copy_options::overwrite_existing); }},
        {"a symbolic link to another app's file", [&] { fs::remove(keptFile("this app"));
                                                          fs::create_symlink(keptFile("other app"), keptFile("this app")); }},
        {"a hard link to another app's file", [&] { fs::remove(keptFile("this app"));
                                                      fs::create_hard_link(keptFile("other app"), keptFile("this app")); }},
        {"a link to a file outside the folder", [&] { fs::copy_file(keptFile("this app"), elsewhere,
                                                                      fs::copy_options::overwrite_existing);
                                                        fs::remove(keptFile("this app"));
                                                        fs::create_symlink(elsewhere, keptFile("this app")); }},
        {"a byte of the dex changed", [&] { std::string bytes = ReadFile(keptFile("this app"));
                                              // Flipping one bit leaves the length unchanged, so a
                                              // check of the size alone would not notice it.
                                              bytes.back() ^= 1;
                                              WriteFile(keptFile("this app"), bytes); }},
        {"cut short", [&] { const std::string bytes = ReadFile(keptFile("this app"));
                              WriteFile(keptFile("this app"), bytes.substr(0, bytes.size() - 1)); }},
        {"empty", [&] { WriteFile(keptFile("this app"), ""); }},
    };
    for (const auto& [change, make] : tampering) {
        // Each round starts from an empty folder with two fresh conversions, so no damage carries
        // over from the round before.
        fs::remove_all(kept);
        keepAs("other app", "dex of the other app");
        keepAs("this app", "dex of this app");
        make();
        fs::remove(dexFile);
        DexCache later(kept.string());
        EXPECT_FALSE(later.WriteKept("this app", dexFile)) << change;

        // Converted anew, the file is replaced, and a link in its place is no longer followed.
        WriteFile(dexFile, "dex of this app");
        later.Keep("this app", dexFile);
        EXPECT_FALSE(fs::is_symlink(keptFile("this app"))) << change;
        // Writing through a symbolic or hard link would have put this app's dex into the other
        // app's file. The hard link shows up only here, since is_symlink is false for it.
        EXPECT_EQ(ReadFile(keptFile("other app")).find("dex of this app"), std::string::npos) << change;
        fs::remove(dexFile);
        ASSERT_TRUE(DexCache(kept.string()).WriteKept("this app", dexFile)) << change;
        EXPECT_EQ(ReadFile(dexFile), "dex of this app") << change;
    }

    // A kept folder that is a link to another folder is not read.
    keepAs("this app", "dex of this app");
    const fs::path linkedFolder = temp.path() / "linked";
    fs::create_directory_symlink(kept, linkedFolder);
    EXPECT_FALSE(DexCache(linkedFolder.string()).WriteKept("this app", dexFile));
}
