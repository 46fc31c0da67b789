/*
 * IndexedBookFilesBelow reads a binary index of unpacked book files and returns those below a
 * given folder. Path and Record build index bytes by hand, and the cases separate three results: a
 * list, an empty list, and no value for an index that is damaged or names a file outside the
 * folder.
 */
#include "TempDir.h"
#include "packaging/BookSourceIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string Path(const std::string& path)
{
    // The length counts bytes, not characters, and is written in four bytes, highest first.
    // "/books/第一卷.zip" has 7 + 9 + 4 = 20 bytes, so its prefix is 00 00 00 14.
    const std::size_t length = path.size();
    std::string bytes{static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
                      static_cast<char>(length)};
    return bytes + path;
}

// One record as the unpack tool appends it: two paths, then 84 bytes the check does not read.
std::string Record(const std::string& file)
{
    return Path(file) + Path("/books/第一卷.zip") + std::string(84, '\x01');
}
}

TEST(IndexedBookFilesBelow, GivesTheIndexedFilesBelowTheFolderAsTheBuildSpellsIt)
{
    TempDir temp;
    fs::create_directories(temp.path() / "real/bin");
    // The index holds the resolved path while the caller asks through the link. The function has
    // to see that both are one folder and return the paths in the caller's spelling.
    fs::create_directory_symlink(temp.path() / "real", temp.path() / "staging");
    const std::string real = fs::canonical(temp.path() / "real/bin").string();
    const std::string staging = (temp.path() / "staging/bin").string();
    const std::string index = (temp.path() / "sources.idx").string();
    const std::string records = Record(real + "/pkg/book1/第一章.txt") + Record(real + "/pkg/book2/a b.txt");

    struct Case { const char* name; std::string bytes; std::optional<std::vector<std::string>> files; };
    // One byte less leaves the last record with 83 of its 84 trailing bytes, and the extra bytes
    // 0, 0, 1, 0 announce a path of 256 bytes where nothing follows. Either way the good records
    // before it are not returned. An empty index is valid and gives an empty list.
    const std::vector<Case> cases{
        {"two records", records, std::vector<std::string>{staging + "/pkg/book1/第一章.txt", staging + "/pkg/book2/a b.txt"}},
        {"no records", "", std::vector<std::string>{}},
        {"a record cut short", records.substr(0, records.size() - 1), std::nullopt},
        {"a length beyond the end", records + std::string{0, 0, 1, 0}, std::nullopt},
        {"a file outside the folder", Record(temp.path().string() + "/elsewhere.txt"), std::nullopt},
    };
    for (const Case& c : cases) {
        WriteFile(index, c.bytes);
        EXPECT_EQ(IndexedBookFilesBelow(index, staging), c.files) << c.name;
    }
    // Without an index (an SDK's builder, which needs the files written), nothing was indexed.
    EXPECT_EQ(IndexedBookFilesBelow((temp.path() / "none.idx").string(), staging), std::vector<std::string>{});
}
