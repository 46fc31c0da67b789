/*
 * Checks the file helpers used around a staging folder: deleting a folder tree, reading and
 * writing whole files, and reading a trimmed field from a program file's header. Each test works
 * in its own TempDir. The helpers differ in what counts as an error: deleting a missing path is
 * quietly accepted and reading one gives an empty text, while a file that exists but cannot be
 * read, or a target that cannot be created, throws FolvaneError.
 */
#include "BuildTestDoubles.h"
#include "packaging/ProgramFileHeader.h"
#include "packaging/StagingFiles.h"
#include "foundation/Errors.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(DeleteFolder, RemovesEverythingHiddenEntriesIncluded)
{
    TempDir temp;
    const fs::path root = temp.path() / "staging";
    WriteFile(root / "a.txt", "a");
    WriteFile(root / "sub" / "deep" / "b.txt", "b");
    WriteFile(root / "keep" / ".hidden", "h");
    WriteFile(root / ".hiddenfolder" / "inside.txt", "i");
    WriteFile(root / "keep" / "gone.txt", "g");

    DeleteFolder(root.string());

    EXPECT_FALSE(fs::exists(root / "a.txt"));
    EXPECT_FALSE(fs::exists(root / "sub"));
    EXPECT_FALSE(fs::exists(root));
}

TEST(DeleteFolder, RemovesLinksWithoutFollowingThem)
{
    TempDir temp;
    const fs::path outside = temp.path() / "outside";
    WriteFile(outside / "precious.txt", "p");
    const fs::path root = temp.path() / "staging";
    fs::create_directories(root);
    // Links to a folder and to a file lie inside the tree. Descending through the first would
    // delete precious.txt, which does not belong to the staging folder.
    fs::create_directory_symlink(outside, root / "folder-link");
    fs::create_symlink(outside / "precious.txt", root / "file-link");
    fs::create_directory_symlink(outside, temp.path() / "root-link");

    DeleteFolder(root.string());
    // Here the path handed over is itself a link to a folder, so the check for links has to cover
    // the root and not only the entries below it.
    DeleteFolder((temp.path() / "root-link").string());

    EXPECT_FALSE(fs::exists(root));
    EXPECT_EQ(ReadFile(outside / "precious.txt"), "p");
}

TEST(DeleteFolder, APathThatNamesNoFolderIsLeftAlone)
{
    TempDir temp;
    WriteFile(temp.path() / "file", "f");
    DeleteFolder((temp.path() / "missing").string());
    // A plain file is no folder, so it is neither deleted nor reported.
    DeleteFolder((temp.path() / "file").string());
    EXPECT_TRUE(fs::exists(temp.path() / "file"));
}

TEST(ReadTextFile, GivesEveryByteOrNothing)
{
    TempDir temp;
    std::string bytes;
    // The 2500 bytes run through all 256 values, zero bytes and line ends included, so cutting off
    // at a NUL or converting line ends would show.
    for (int i = 0; i < 2500; ++i)
        bytes += static_cast<char>(i % 256);
    WriteFile(temp.path() / "big", bytes);
    WriteFile(temp.path() / "empty", "");

    EXPECT_EQ(ReadTextFile((temp.path() / "big").string()), bytes);
    EXPECT_EQ(ReadTextFile((temp.path() / "empty").string()), "");
    EXPECT_EQ(ReadTextFile((temp.path() / "missing").string()), "");
    // A folder's path reads as empty text, just like a missing file.
    EXPECT_EQ(ReadTextFile(temp.path().string()), "");
}

TEST(ReadTextFile, AnUnreadableFileIsAnError)
{
    // Permission bits do not stop root, so the expected error could not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempDir temp;
    const fs::path locked = temp.path() / "locked";
    WriteFile(locked, "x");
    ::chmod(locked.c_str(), 0);
    EXPECT_THROW(ReadTextFile(locked.string()), FolvaneError);
}

TEST(WriteTextFile, WritesBytesAndCreatesOneMissingFolder)
{
    TempDir temp;
    // The length 14 is given because the text holds a zero byte: 4 + 2 + 4 + 1 + 3. Without it the
    // string would end after "with".
    const std::string text = std::string("line\r\nwith\0nul", 14);
    const fs::path target = temp.path() / "new" / "file.xml";
    WriteTextFile(text, target.string());
    EXPECT_EQ(ReadFile(target), text);

    // Empty text writes nothing at all: an existing file keeps its content, and a file that does
    // not exist is not created.
    WriteTextFile("", target.string());
    EXPECT_EQ(ReadFile(target), text);
    WriteTextFile("", (temp.path() / "never").string());
    EXPECT_FALSE(fs::exists(temp.path() / "never"));
}

TEST(WriteTextFile, AFolderTwoLevelsDeepCannotBeCreated)
{
    TempDir temp;
    // Both a and b are missing, and only the last folder of a path is created on demand. Creating
    // b fails for want of a, and the message names the whole folder.
    const std::string folder = (temp.path() / "a" / "b").string();
    try {
        WriteTextFile("x", folder + "/file");
        FAIL() << "no error";
    } catch (const FolvaneError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create " + folder);
    }
}

TEST(WriteTextFile, AFileThatCannotBeCreatedIsAnError)
{
    TempDir temp;
    fs::create_directories(temp.path() / "folder");
    try {
        WriteTextFile("x", (temp.path() / "folder").string());
        FAIL() << "no error";
    } catch (const FolvaneError& error) {
        // Searching backwards from position 0 finds the text only at the very start, so this tests
        // the prefix and leaves open what follows it.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + (temp.path() / "folder").string() + "\". ", 0), 0u);
    }
}

TEST(ReadHeaderField, ReadsTheTrimmedBytesAtTheOffset)
{
    TempDir temp;
    const fs::path file = temp.path() / "program.fvm";
    // The first literal is 15 bytes long, and 17 blanks fill the field up to 32, so the next text
    // starts exactly at offset 32.
    WriteFile(file, std::string("\0\t  key-1234 \r\n", 15) + std::string(17, ' ') + "rest of the archive");
    // A leading zero byte is trimmed like blanks, tabs and line ends.
    EXPECT_EQ(ReadHeaderField(file.string(), 0, 32), "key-1234");
    EXPECT_EQ(ReadHeaderField(file.string(), 32, 7), "rest of");
    // An offset beyond the end gives an empty field, whereas a missing file throws, unlike in
    // ReadTextFile.
    EXPECT_EQ(ReadHeaderField(file.string(), 4000, 32), "");
    EXPECT_THROW(ReadHeaderField((temp.path() / "missing").string(), 0, 32), FolvaneError);
}
