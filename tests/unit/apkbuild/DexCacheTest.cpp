#include "TempDir.h"
#include "apkbuild/DexCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

TEST(DexCache, AFolderKeepsTheMostRecentlyUsedConversionsOnly)
{
    TempDir temp;
    const std::string dexFile = (temp.path() / "classes.dex").string();
    const std::string kept = (temp.path() / "kept").string();
    const auto inputsNumbered = [](int n) {
        return DexCache::Inputs{"dx.jar 1 2.3", {{"A.class", "class " + std::to_string(n)}}};
    };
    DexCache cache(kept);
    for (int n = 0; n <= static_cast<int>(DexCache::kKeptFiles); ++n) {
        WriteFile(dexFile, "dex " + std::to_string(n));
        cache.Keep(inputsNumbered(n), dexFile);
    }
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(kept), fs::directory_iterator())),
              DexCache::kKeptFiles);

    // A later window finds the last one kept, and writes it whole.
    DexCache later(kept);
    fs::remove(dexFile);
    ASSERT_TRUE(later.WriteKept(inputsNumbered(DexCache::kKeptFiles), dexFile));
    EXPECT_EQ(ReadFile(dexFile), "dex " + std::to_string(DexCache::kKeptFiles));
    EXPECT_FALSE(later.WriteKept(DexCache::Inputs{"dx.jar 1 2.4", {{"A.class", "class 0"}}}, dexFile))
        << "another converter";
}
