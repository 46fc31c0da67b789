/*
 * Checks the rules for project names and the two ways of writing a project to disk. SaveProject
 * builds the path from AppDir and the appid, makes the project folder, writes the whole project
 * and then records the path in the configuration. SaveProjectValue writes one key to the project's
 * own copy and to the given file, and leaves the configuration alone. The order inside SaveProject
 * matters on failure: a save that stops early must leave RecentProject unchanged.
 */
#include "project/ProjectFile.h"
#include "project/ProjectRules.h"
#include "foundation/AppState.h"
#include "foundation/Errors.h"

#include "TempDir.h"

#include <gtest/gtest.h>

TEST(ProjectRules, PlainNameTable)
{
    // A name becomes part of a path, so separators, a colon, the empty name and the two special
    // folder names are refused. Three dots or a leading dot are ordinary names.
    const struct { const char* name; bool plain; } cases[] = {
        {"a\\b", false}, {"a/b", false}, {"a:b", false}, {".", false}, {"..", false}, {"", false},
        {"ok", true}, {"...", true}, {".hidden", true}, {"中文", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name;
}

// Later slashes belong to the name, so app/a/b gives a/b. Without a slash the whole text is the
// name, and a slash at the end leaves it empty.
TEST(ProjectRules, ProgramFileNameIsTextAfterFirstSlash)
{
    EXPECT_EQ(ProgramFileNameOf("app/key"), "key");
    EXPECT_EQ(ProgramFileNameOf("app/a/b"), "a/b");
    EXPECT_EQ(ProgramFileNameOf("whole"), "whole");
    EXPECT_EQ(ProgramFileNameOf("app/"), "");
}

class SaveProjectTest : public ::testing::Test {
protected:
    SaveProjectTest() { state.AppDir = dir.dir(); }
    std::string ProjectPath(const std::string& id) const { return dir.dir() + "project/" + id + ".fvp"; }

    TempDir dir;
    AppState state;
};

TEST_F(SaveProjectTest, WritesOwnPathAndRemembersItOnce)
{
    // The key is found without regard to case, yet the file keeps the spelling it was set with.
    state.Project.SetValue("APPID", "book7");
    state.Project.SetValue("appname", "A B");
    SaveProject(state);
    EXPECT_EQ(ReadFile(ProjectPath("book7")), "APPID=book7\r\nappname=A B\r\n");
    EXPECT_EQ(ReadFile(dir.path() / "config.ini"),
              "RecentProject=" + ProjectPath("book7") + "\r\nRecentProjects=" + ProjectPath("book7") + "\r\n");

    // The same path again does not write the configuration.
    std::filesystem::remove(dir.path() / "config.ini");
    SaveProject(state);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config.ini"));
}

TEST_F(SaveProjectTest, RecentPathDifferingOnlyInCaseIsReplaced)
{
    state.Project.SetValue("appid", "Book");
    // Differs from the path about to be saved by the B alone; a comparison that ignored case would
    // keep the old spelling and skip config.ini.
    state.Config.SetValue("RecentProject", dir.dir() + "project/book.fvp");
    SaveProject(state);
    EXPECT_EQ(state.Config.GetValue("RecentProject"), ProjectPath("Book"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "config.ini"));
}

TEST_F(SaveProjectTest, WithoutApplicationIdOnlyTheFolderIsMade)
{
    for (const char* id : {"", "a/b", "a\\b", "c:d", ".", ".."}) {
        // SaveProject returns without an error for these ids, so a caller can't learn from an
        // exception that no file was written.
        state.Project.SetValue("appid", id);
        state.Config.SetValue("RecentProject", "kept");
        SaveProject(state);
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "project")) << id;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "project")) << id;
        EXPECT_EQ(state.Config.GetValue("RecentProject"), "kept") << id;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config.ini"));
}

TEST_F(SaveProjectTest, FolderThatCannotBeMadeEndsTheSave)
{
    // The parent folder does not exist and the save makes a single level, so creating the project
    // folder fails before any file is opened.
    state.AppDir = dir.dir() + "missing/";
    state.Project.SetValue("appid", "x");
    try {
        SaveProject(state);
        FAIL() << "no error";
    } catch (const FolvaneError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create " + dir.dir() + "missing/project");
    }
}

TEST_F(SaveProjectTest, UnwritableProjectFileKeepsRecentProject)
{
    state.Project.SetValue("appid", "ro");
    // A folder standing where the file belongs makes the write fail whatever rights the test runs
    // with, which a read-only file would not do for root.
    std::filesystem::create_directories(dir.path() / "project" / "ro.fvp");
    state.Config.SetValue("RecentProject", "before");
    EXPECT_THROW(SaveProject(state), FolvaneError);
    EXPECT_EQ(state.Config.GetValue("RecentProject"), "before");
}

TEST(ProjectFileValue, ARequestFromTheCommandLineWritesOnlyTheReference)
{
    TempDir dir;
    AppState state;
    state.AppDir = dir.dir();
    std::filesystem::create_directories(dir.path() / "project");
    WriteFile(dir.path() / "project" / "shelf.fvp", "appid=shelf\r\nbookname1=Own title\r\n");
    WriteFile(dir.path() / "given.fvp", "appid=shelf\r\nbookname1=Given title\r\nsn=shelf/old\r\n");
    // The project in memory comes from the given file and then gets two changes, of which the call
    // below is asked to save just sn.
    state.Project.LoadFromFile((dir.path() / "given.fvp").string());
    state.Project.SetValue("sn", "shelf/shelf_2");
    state.Project.SetValue("bookname1", "Not saved");
    SaveProjectValue(state, (dir.path() / "given.fvp").string(), "sn");
    // The own copy had no sn, so the line is appended and its own title stays. In the given file
    // the old sn is replaced where it stood.
    EXPECT_EQ(ReadFile(dir.path() / "project" / "shelf.fvp"), "appid=shelf\r\nbookname1=Own title\r\nsn=shelf/shelf_2\r\n");
    EXPECT_EQ(ReadFile(dir.path() / "given.fvp"), "appid=shelf\r\nbookname1=Given title\r\nsn=shelf/shelf_2\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config.ini"));

    // Without an own copy yet, the project is saved there whole.
    std::filesystem::remove(dir.path() / "project" / "shelf.fvp");
    // With the own copy gone there is nothing to update, so the whole project in memory is
    // written, including the title that was held back before.
    SaveProjectValue(state, (dir.path() / "given.fvp").string(), "sn");
    EXPECT_EQ(ReadFile(dir.path() / "project" / "shelf.fvp"), "appid=shelf\r\nbookname1=Not saved\r\nsn=shelf/shelf_2\r\n");
}
