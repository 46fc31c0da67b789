/*
 * Checks where the program keeps its user's files and how files from an earlier place get there.
 * UserFoldersOf picks the folders: the program's own folder, or folders under HOME once the
 * install mark lies beside the program. SettleUserFolders puts that choice into the AppState,
 * moves the earlier files and returns what it did, which MovedUserFilesText turns into a message.
 * Variables come from a Table, so the results do not depend on the environment the tests run in.
 */
#include "foundation/AppState.h"
#include "foundation/MovedUserFiles.h"
#include "foundation/UserFolders.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

Environment Table(const std::map<std::string, std::string>& variables)
{
    // The map is copied into the lambda because callers pass a temporary. The pointers returned
    // stay valid as long as that copy lives.
    return [variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

// An installed copy's application folder, with its user's earlier files beside the program.
struct InstalledCopy {
    // The order of the members matters: app and home are built from root, and environment from
    // home.
    TempDir root;
    std::string app = root.dir() + "prefix/lib/folvane/";
    std::string home = root.dir() + "home";
    Environment environment = Table({{"HOME", home}});

    InstalledCopy() { WriteFile(app + kInstallMark, "prefix=" + root.dir() + "prefix\n"); }
};

}

TEST(UserFolders, OnlyAnInstalledCopyLeavesTheExecutablesFolder)
{
    TempDir dir;
    // Without the install mark HOME is not looked at, and everything stays beside the program.
    EXPECT_EQ(UserFoldersOf(dir.dir(), Table({{"HOME", "/home/u"}})).documents, dir.dir());
    EXPECT_EQ(UserFoldersOf(dir.dir(), Table({{"HOME", "/home/u"}})).config, dir.dir());
    AppState state;
    state.AppDir = dir.dir();
    EXPECT_EQ(state.ConfigPath(), dir.dir() + "config.ini") << "no folders settled: beside the executable";
    EXPECT_EQ(state.BookFolder(), dir.dir() + "book");

    WriteFile(dir.path() / kInstallMark, "prefix=/x\n");
    const UserFolders installed = UserFoldersOf(dir.dir(), Table({{"HOME", "/home/u"}}));
    EXPECT_EQ(installed.config, "/home/u/.config/folvane/");
    EXPECT_EQ(installed.documents, "/home/u/Documents/Folvane/");
    EXPECT_EQ(installed.state, "/home/u/.local/state/folvane/");
    const UserFolders chosen = UserFoldersOf(dir.dir(), Table({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_STATE_HOME", "/s"}}));
    EXPECT_EQ(chosen.config, "/c/folvane/");
    EXPECT_EQ(chosen.state, "/s/folvane/");
    // An empty XDG_STATE_HOME counts as not set, so the state folder falls back to the one under
    // HOME.
    const UserFolders relative = UserFoldersOf(dir.dir(), Table({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "c"}, {"XDG_STATE_HOME", ""}}));
    EXPECT_EQ(relative.config, "/home/u/.config/folvane/") << "a relative base folder is ignored";
    EXPECT_EQ(relative.state, "/home/u/.local/state/folvane/");
}

TEST(UserFolders, DocumentsFolderIsReadAsQtAndXdgUserDirsReadIt)
{
    TempDir dir;
    const std::string home = dir.dir() + "home";
    const Environment environment = Table({{"HOME", home}});
    const fs::path dirs = dir.path() / "home/.config/user-dirs.dirs";
    // Without a file the answer is Documents under HOME. A value has to be absolute or begin with
    // $HOME and a slash, so $HOMEWORK/x falls back as well. A closing slash is dropped, an escaped
    // quote loses its backslash, and the last of two entries wins.
    const struct { const char* file; std::string documents; } cases[] = {
        {nullptr, home + "/Documents"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/文档\"\n", home + "/文档"},
        {"XDG_DOCUMENTS_DIR=\"/srv/papers/\"\n", "/srv/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Books\\\"\"\n", home + "/My \"Books\""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", home},
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", home + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", home + "/b"},
    };
    for (const auto& c : cases) {
        fs::remove(dirs);
        if (c.file)
            WriteFile(dirs, c.file);
        EXPECT_EQ(UserDocumentsFolder(environment), c.documents) << (c.file ? c.file : "(no file)");
    }
    // The file under HOME still names the folder b from the last case, so Papers can only come
    // from the file under XDG_CONFIG_HOME.
    WriteFile(dir.path() / "elsewhere/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(UserDocumentsFolder(Table({{"HOME", home}, {"XDG_CONFIG_HOME", dir.dir() + "elsewhere"}})), home + "/Papers");
}

TEST(MovedUserFiles, EarlierFilesMoveOnceAndNothingIsLostOrReplaced)
{
    InstalledCopy copy;
    const std::string& app = copy.app;
    WriteFile(app + "config.ini", "AppCharset=ENU\r\nRecentProject=" + app + "project/a.fvp\r\nRecentProjects=" + app
                                      + "project/a.fvp|/elsewhere/b.fvp\r\nkeystore_password=secret\r\n");
    ::chmod((app + "config.ini").c_str(), 0600);
    WriteFile(app + "project/a.fvp", "appid=a\r\n");
    WriteFile(app + "project/a_1.fvm", "program");
    WriteFile(app + "book/a.apk", "new package");
    WriteFile(app + "book/a-3.apk", "same package");
    WriteFile(app + "book/sub/x.apk", "deep");
    // A second earlier place, under HOME and without an install mark, is emptied too. Its one file
    // makes the second entry of moves.
    fs::create_directories(copy.home + "/.local/lib/folvane/project");
    WriteFile(copy.home + "/.local/lib/folvane/project/c.fvp", "appid=c\r\n");

    AppState state;
    state.AppDir = app;
    // Already in the new place: one the same (the earlier copy can go), one different (both stay).
    const UserFolders folders = UserFoldersOf(app, copy.environment);
    WriteFile(folders.documents + "book/a-3.apk", "same package");
    WriteFile(folders.documents + "book/a.apk", "the user's newer package");

    const std::vector<MovedUserFiles> moves = SettleUserFolders(state, copy.environment);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].from, app);
    // The five are config.ini, the two project files, book/sub/x.apk and book/a-3.apk. The last
    // counts although its twin was already there and only the earlier copy had to go. book/a.apk
    // differs from the one in the new place, so it is listed as left.
    EXPECT_EQ(moves[0].moved, 5u);
    EXPECT_EQ(moves[0].left, std::vector<std::string>{app + "book/a.apk"});
    EXPECT_EQ(moves[1].moved, 1u);

    EXPECT_EQ(state.ConfigPath(), copy.home + "/.config/folvane/config.ini");
    EXPECT_EQ(ReadFile(state.ProjectFolder() + "/a_1.fvm"), "program");
    EXPECT_EQ(ReadFile(state.ProjectFolder() + "/c.fvp"), "appid=c\r\n");
    EXPECT_EQ(ReadFile(state.BookFolder() + "/sub/x.apk"), "deep");
    EXPECT_EQ(ReadFile(state.BookFolder() + "/a.apk"), "the user's newer package") << "never replaced";
    EXPECT_EQ(ReadFile(app + "book/a.apk"), "new package") << "the earlier one stays";
    EXPECT_FALSE(fs::exists(app + "book/a-3.apk"));
    EXPECT_FALSE(fs::exists(app + "project")) << "emptied folders go";
    EXPECT_FALSE(fs::exists(app + "config.ini"));
    const std::string config = ReadFile(state.ConfigPath());
    // Paths into the earlier folder are rewritten inside config.ini, in the single entry and in
    // the list; /elsewhere/b.fvp lies outside it and is kept.
    EXPECT_NE(config.find("RecentProject=" + state.ProjectFolder() + "/a.fvp\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("|/elsewhere/b.fvp\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("keystore_password=secret"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat(state.ConfigPath().c_str(), &status), 0);
    // The file holds a password, so the move must not widen the mode set above.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // read_symlink gives the link's target without following it, so the jar need not exist in this
    // test.
    EXPECT_EQ(fs::read_symlink(state.StateFolder() + "fvmtool.jar"), app + "fvmtool.jar") << "error.log goes to the state folder";

    // The message takes its words from the language table, so the test loads three short ones to
    // search for.
    state.LangTable.LoadFromText("moved_user_files=Moved.\nmoved_from=From:\nmoved_left=Left:\n");
    const std::string text = MovedUserFilesText(moves, state);
    EXPECT_NE(text.find("From: " + app), std::string::npos) << text;
    EXPECT_NE(text.find("Left:\r\n" + app + "book/a.apk"), std::string::npos) << text;

    // A fresh state stands for the next start. book/a.apk is still in the earlier folder, but it
    // must not be reported again.
    AppState again;
    again.AppDir = app;
    EXPECT_TRUE(SettleUserFolders(again, copy.environment).empty()) << "said once: a second start moves nothing";
    EXPECT_EQ(ReadFile(app + "book/a.apk"), "new package");
}

TEST(MovedUserFiles, AFileThatCannotBeCopiedStaysWhereItWas)
{
    InstalledCopy copy;
    WriteFile(copy.app + "project/a.fvm", "program");
    // The new project folder cannot be made: a file has its name.
    const UserFolders folders = UserFoldersOf(copy.app, copy.environment);
    WriteFile(folders.documents + "project", "in the way");
    AppState state;
    state.AppDir = copy.app;
    // Nothing was moved, so nothing is reported, and the source must still be there with its
    // content.
    EXPECT_TRUE(SettleUserFolders(state, copy.environment).empty());
    EXPECT_EQ(ReadFile(copy.app + "project/a.fvm"), "program");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folders.documents))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"project"}) << "no temporary is left";
}
