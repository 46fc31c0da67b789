#include "dialogs/FileChoosers.h"

#include "FakeWindow.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

class FileChoosersTest : public ::testing::Test {
protected:
    FileChoosersTest()
        : page(state),
          choosers(state, dialogs, page, [] { return std::string("/home/u/Documents"); },
                   [this](const char* name) { return std::string(name) == "JAVA_HOME" && !javaHome.empty() ? javaHome.c_str() : nullptr; })
    {
        state.AppDir = dir.dir();
        state.LangTable.LoadFromText("choose_image_file=Image?\nimage_file=Images\nchoose_book_file=Book?\nbook_file=Books\n"
                                     "found_jdk_home=JDK: \nno_jdk_home=No JDK\nchoose_jdk_home=Pick JDK\n");
    }

    TempDir dir;
    AppState state;
    FakeDialogPort dialogs;
    FakePage page;
    std::string javaHome;
    FileChoosers choosers;
};

}

TEST_F(FileChoosersTest, KindFollowsKey)
{
    const struct { const char* key; bool image; } cases[] = {
        {"bookbg", true}, {"bookcover", true}, {"bookicon_l", true}, {"xbookiconx", true},
        {"book1", false}, {"BookBg", false}, {"book", false},
    };
    for (const auto& c : cases) {
        dialogs.openRequests.clear();
        choosers.ChooseFileFor(c.key);
        ASSERT_EQ(dialogs.openRequests.size(), 1u);
        const OpenFileRequest& r = dialogs.openRequests[0];
        EXPECT_EQ(r.defaultExtension, c.image ? "jpg" : "epub") << c.key;
        EXPECT_EQ(r.title, c.image ? "Image?" : "Book?") << c.key;
        EXPECT_EQ(r.filter, c.image ? "Images (*.png; *.gif; *.jpg; *.jpeg)|*.PNG; *.GIF; *.JPG; *.JPEG"
                                    : "Books (*.zip; *.epub)|*.ZIP; *.EPUB") << c.key;
        EXPECT_EQ(r.initialFolder, "/home/u/Documents");
    }
    EXPECT_EQ(page.fills, 0) << "a cancelled chooser changes nothing";
}

TEST_F(FileChoosersTest, ChosenFileIsStoredShownAndItsFolderRemembered)
{
    state.Project.SetValue("appid", "app");
    page.fields["book1"] = "typed, not collected";
    dialogs.openAnswers = {dir.dir() + "Books/a.epub", dir.dir() + "Books/b.zip", dir.dir() + "books/c.zip"};

    choosers.ChooseFileFor("book1");
    EXPECT_EQ(page.fields["book1"], dir.dir() + "Books/a.epub");
    EXPECT_EQ(ReadFile(dir.path() / "config.ini"),
              "RecentBookDir=" + dir.dir() + "Books/\r\nRecentProject=" + dir.dir() + "project/app.fvp\r\n");
    EXPECT_EQ(ReadFile(dir.path() / "project" / "app.fvp"), "appid=app\r\nbook1=" + dir.dir() + "Books/a.epub\r\n");

    std::filesystem::remove(dir.path() / "config.ini");
    choosers.ChooseFileFor("book2");
    EXPECT_EQ(dialogs.openRequests.back().initialFolder, dir.dir() + "Books/");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config.ini")) << "same folder: no write";

    choosers.ChooseFileFor("bookcover");
    EXPECT_EQ(state.Config.GetValue("RecentBookDir"), dir.dir() + "books/");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "config.ini"));
}

TEST_F(FileChoosersTest, JdkCheckReloadsConfigAndFallsBackToEnvironment)
{
    const std::string jdk = dir.dir() + "jdk";
    std::filesystem::create_directories(jdk);

    state.Config.SetValue("unsaved", "lost");
    WriteFile(dir.path() / "config.ini", "java_home=" + jdk + "\r\n");
    choosers.CheckJdkHome();
    EXPECT_EQ(state.Config.GetValue("unsaved"), "");
    EXPECT_EQ(page.elements["java_home"], "JDK:" + jdk);

    WriteFile(dir.path() / "config.ini", "java_home=" + dir.dir() + "deleted\r\n");
    javaHome = jdk;
    choosers.CheckJdkHome();
    EXPECT_EQ(page.elements["java_home"], "No JDK") << "JAVA_HOME is not consulted in the same run";
    EXPECT_EQ(state.Config.GetValue("java_home"), "");

    WriteFile(dir.path() / "config.ini", "other=1\r\n");
    javaHome = dir.dir() + "a&b";
    std::filesystem::create_directories(javaHome);
    choosers.CheckJdkHome();
    EXPECT_EQ(page.elements["java_home"], "JDK:" + dir.dir() + "a&amp;b");
    EXPECT_EQ(ReadFile(dir.path() / "config.ini"), "other=1\r\n") << "the environment's folder stays in memory";
}

TEST_F(FileChoosersTest, JdkChooserSavesChoiceAndAlwaysChecks)
{
    const std::string jdk = dir.dir() + "jdk";
    std::filesystem::create_directories(jdk);
    dialogs.folderAnswers = {std::nullopt, jdk};

    choosers.ChooseJdkHome();
    EXPECT_EQ(page.elements["java_home"], "No JDK");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config.ini"));

    choosers.ChooseJdkHome();
    EXPECT_EQ(dialogs.folderTitles, (std::vector<std::string>{"Pick JDK", "Pick JDK"}));
    EXPECT_EQ(ReadFile(dir.path() / "config.ini"), "java_home=" + jdk + "\r\n");
    EXPECT_EQ(page.elements["java_home"], "JDK:" + jdk);
}
