/*
 * Checks which paths ReadWholeFile refuses and the largest size it still takes, using real files,
 * a FIFO and a link in a temporary folder. Each refusal must come as a FolvaneError whose text
 * names the path and the reason.
 */
#include "foundation/AtomicFile.h"
#include "foundation/Errors.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO would block the window for good, a link to /dev/zero would fill the memory.
TEST(ReadWholeFile, TakesOnlyRegularFilesOfBoundedSize)
{
    TempDir dir;
    const std::string fifo = dir.dir() + "fifo.fvp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir.dir() + "zero.fvp";
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string large = dir.dir() + "large.fvp";
    WriteFile(large, "");
    // Lengthening with truncate sets the size without writing the bytes. This file is one byte
    // over the limit; the next is exactly at it and must still be read in full.
    ASSERT_EQ(::truncate(large.c_str(), kMaxReadFileBytes + 1), 0);
    const std::string limit = dir.dir() + "limit.fvp";
    WriteFile(limit, "");
    ASSERT_EQ(::truncate(limit.c_str(), kMaxReadFileBytes), 0);

    const struct { std::string path; const char* reason; } refused[] = {
        {fifo, "It is not a regular file"},
        {zero, "It is not a regular file"},
        {large, "It is larger than 64 MB"},
        {dir.dir(), "Is a directory"},
    };
    for (const auto& c : refused) {
        try {
            ReadWholeFile(c.path);
            ADD_FAILURE() << "read " << c.path;
        } catch (const FolvaneError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + c.path + "\". " + c.reason);
        }
    }
    EXPECT_EQ(ReadWholeFile(limit).size(), kMaxReadFileBytes);
}
