/*
 * Checks how files and the JDK folder are picked, by dialog, by dropping or by search, and what is
 * then stored and shown. A choice runs from the scripted dialog answers through FileChoosers into
 * the project or configuration in memory, on to the files on disk and back to the fake page. The
 * tests look at each of these places, since some values must be saved and others must stay in
 * memory. All paths lie in a temporary folder.
 */
#include "dialogs/FileChoosers.h"

#include "AnsweringJava.h"
#include "FakeWindow.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// Holds the chooser under test with everything it uses. Tests steer it by changing the fields and
// read the results from the dialogs, the page, the state and the folder.
class FileChoosersTest : public ::testing::Test {
protected:
    // The two functions capture this and read the fields at each call, so a test can change
    // documents, home or javaHome after the chooser was built. The last argument replaces the
    // folder where the platform keeps its JDKs, which keeps installed ones out of the tests.
    FileChoosersTest()
        : page(state),
          choosers(state, dialogs, page, [this] { return documents; }, [this](const char* name) { return Variable(name); },
                   dir.dir() + "jvm")
    {
        state.AppDir = dir.dir();
        // The JDK texts end in a space here, but the messages expected below have none between the
        // text and the path.
        state.LangTable.LoadFromText("choose_image_file=Image?\nimage_file=Images\nchoose_book_file=Book?\nbook_file=Books\n"
                                     "found_jdk_home=JDK: \nno_jdk_home=No JDK\nchoose_jdk_home=Pick JDK\nnot_a_jdk=Not a JDK: \n");
    }

    const char* Variable(const std::string& name) const
    {
        // An unset variable is kept as an empty string and answered as null, the way getenv
        // reports it. Names other than JAVA_HOME and HOME read the field that stays empty, so they
        // count as unset.
        const std::string& value = name == "JAVA_HOME" ? javaHome : name == "HOME" ? home : empty;
        return value.empty() ? nullptr : value.c_str();
    }
    // A JDK as the platform's packages install it.
    void InstallJdk(const std::string& name, const std::string& release, bool withJavac = true)
    {
        // An empty release leaves the release file out, and withJavac set to false gives a folder
        // that can run Java but not compile. The search must cope with both.
        const auto folder = dir.path() / "jvm" / name;
        MakeAnsweringJava(folder);
        WriteFile(folder / "bin" / "jarsigner", "");
        if (withJavac)
            WriteFile(folder / "bin" / "javac", "");
        if (!release.empty())
            WriteFile(folder / "release", "JAVA_VERSION=\"" + release + "\"\n");
    }

    // Members are built in this order, so the folder must come first: documents and the chooser's
    // last argument are made from its path.
    TempDir dir;
    AppState state;
    FakeDialogPort dialogs;
    FakePage page;
    std::string javaHome, home, empty;
    std::string documents = dir.dir() + "Documents/";
    // Must stay the last member, because it is built from the state, dialogs and page above and is
    // destroyed before them.
    FileChoosers choosers;
};

}

TEST_F(FileChoosersTest, KindFollowsKey)
{
    // The name is searched for bookicon anywhere, so xbookiconx is a picture field, and case
    // matters, so BookBg is not. What is no picture field is treated as a book.
    const struct { const char* key; bool image; } cases[] = {
        {"bookbg", true}, {"bookcover", true}, {"bookicon_l", true}, {"xbookiconx", true},
        {"book1", false}, {"BookBg", false}, {"book", false},
    };
    for (const auto& c : cases) {
        // Requests pile up in the fake, so they are cleared to let the count of one and the index
        // 0 refer to this case.
        dialogs.openRequests.clear();
        choosers.ChooseFileFor(c.key);
        ASSERT_EQ(dialogs.openRequests.size(), 1u);
        const OpenFileRequest& r = dialogs.openRequests[0];
        EXPECT_EQ(r.defaultExtension, c.image ? "jpg" : "epub") << c.key;
        EXPECT_EQ(r.title, c.image ? "Image?" : "Book?") << c.key;
        EXPECT_EQ(r.previewPictures, c.image) << c.key;
        EXPECT_EQ(r.filter, c.image ? "Images (*.png; *.gif; *.jpg; *.jpeg)|*.PNG; *.GIF; *.JPG; *.JPEG"
                                    : "Books (*.zip; *.epub)|*.ZIP; *.EPUB") << c.key;
    }
    EXPECT_EQ(page.fills, 0) << "a cancelled chooser changes nothing";
}

TEST_F(FileChoosersTest, StartsInAFolderThatExists)
{
    home = dir.dir() + "home";
    // The order is the recent folder, then documents, then home, and a folder that does not exist
    // is passed over. When none is left the start is empty, which leaves the choice to the dialog.
    const struct { const char* recent; bool documentsExist; bool homeExists; std::string start; } cases[] = {
        {"shelf/", true, true, dir.dir() + "shelf/"},
        {"deleted/", true, true, documents},
        {"", false, true, home},
        {"deleted/", false, false, ""},
    };
    std::filesystem::create_directories(dir.path() / "shelf");
    for (const auto& c : cases) {
        // The cases share one temporary folder, so what the case before created must go, or a
        // missing folder would still be found.
        std::filesystem::remove_all(documents);
        std::filesystem::remove_all(home);
        if (c.documentsExist)
            std::filesystem::create_directories(documents);
        if (c.homeExists)
            std::filesystem::create_directories(home);
        state.Config.SetValue("RecentBookDir", *c.recent ? dir.dir() + c.recent : "");
        choosers.ChooseFileFor("book1");
        EXPECT_EQ(dialogs.openRequests.back().initialFolder, c.start) << c.recent << c.documentsExist << c.homeExists;
    }
}

TEST_F(FileChoosersTest, ChosenFileIsStoredShownAndItsFolderRemembered)
{
    // The project file takes its name from this id, hence project/app.fvp below.
    state.Project.SetValue("appid", "app");
    page.fields["book1"] = "typed";
    page.fields["appname"] = "Typed, not saved";
    // The last folder differs from the first only in the case of one letter, which must count as
    // another folder.
    dialogs.openAnswers = {dir.dir() + "Books/a.epub", dir.dir() + "Books/b.zip", dir.dir() + "books/c.zip"};

    choosers.ChooseFileFor("book1");
    EXPECT_EQ(page.fields["book1"], dir.dir() + "Books/a.epub");
    EXPECT_EQ(page.fields["appname"], "Typed, not saved") << "the page was taken into the project before the refill";
    // One choice writes both files: the project is saved, its path is recorded as recent, and the
    // book's folder is added.
    EXPECT_EQ(ReadFile(dir.path() / "config.ini"),
              "RecentProject=" + dir.dir() + "project/app.fvp\r\nRecentProjects=" + dir.dir() + "project/app.fvp\r\nRecentBookDir="
                  + dir.dir() + "Books/\r\n");
    // The typed name is saved too, while the typed book1 has given way to the chosen path.
    EXPECT_EQ(ReadFile(dir.path() / "project" / "app.fvp"),
              "appid=app\r\nappname=Typed, not saved\r\nbook1=" + dir.dir() + "Books/a.epub\r\n");

    // With the file gone, its return would betray a write. The second book lies in the remembered
    // folder, so nothing in the configuration changes.
    std::filesystem::remove(dir.path() / "config.ini");
    // The answers are only names so far; the folder has to exist for the chooser to start in it.
    std::filesystem::create_directories(dir.path() / "Books");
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
    MakeAnsweringJava(jdk);

    // This value is only in memory, so it disappears when the check loads the configuration from
    // disk again.
    state.Config.SetValue("unsaved", "lost");
    WriteFile(dir.path() / "config.ini", "java_home=" + jdk + "\r\n");
    choosers.CheckJdkHome();
    EXPECT_EQ(state.Config.GetValue("unsaved"), "");
    EXPECT_EQ(page.elements["java_home"], "JDK:" + jdk);

    // A folder that is configured but missing is dropped from memory and reported as no JDK, even
    // though JAVA_HOME is good at this moment.
    WriteFile(dir.path() / "config.ini", "java_home=" + dir.dir() + "deleted\r\n");
    javaHome = jdk;
    choosers.CheckJdkHome();
    EXPECT_EQ(page.elements["java_home"], "No JDK") << "JAVA_HOME is not consulted in the same run";
    EXPECT_EQ(state.Config.GetValue("java_home"), "");

    // The file now has no java_home at all, and only then is JAVA_HOME looked at.
    WriteFile(dir.path() / "config.ini", "other=1\r\n");
    // The ampersand shows that the path is escaped for the page.
    javaHome = dir.dir() + "a&b";
    MakeAnsweringJava(javaHome);
    choosers.CheckJdkHome();
    EXPECT_EQ(page.elements["java_home"], "JDK:" + dir.dir() + "a&amp;b");
    EXPECT_EQ(ReadFile(dir.path() / "config.ini"), "other=1\r\n") << "the environment's folder stays in memory";
}

TEST_F(FileChoosersTest, JdkChooserSavesChoiceAndAlwaysChecks)
{
    const std::string jdk = dir.dir() + "jdk";
    MakeAnsweringJava(jdk);
    // The first answer stands for a cancelled dialog, the second for a choice.
    dialogs.folderAnswers = {std::nullopt, jdk};

    choosers.ChooseJdkHome();
    // The check runs after a cancelled dialog as well, so the page gets its text, while no
    // configuration is written.
    EXPECT_EQ(page.elements["java_home"], "No JDK");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config.ini"));

    choosers.ChooseJdkHome();
    EXPECT_EQ(dialogs.folderTitles, (std::vector<std::string>{"Pick JDK", "Pick JDK"}));
    EXPECT_EQ(ReadFile(dir.path() / "config.ini"), "java_home=" + jdk + "\r\n");
    EXPECT_EQ(page.elements["java_home"], "JDK:" + jdk);
    // Where the platform installs JDKs while none is chosen (here it is missing), then the chosen one.
    std::filesystem::create_directories(dir.path() / "jvm");
    dialogs.folderAnswers = {std::nullopt};
    choosers.ChooseJdkHome();
    // The first two dialogs opened while nothing was chosen and the platform's folder did not
    // exist. The third starts in the chosen JDK although that folder exists by then, so the choice
    // comes first.
    EXPECT_EQ(dialogs.folderStarts, (std::vector<std::string>{"", "", jdk}));
    std::filesystem::remove(dir.path() / "config.ini");
    // The choice lives on disk and in memory, and both must be cleared for the chooser to fall
    // back to the platform's folder.
    state.Config.Clear();
    dialogs.folderAnswers = {std::nullopt};
    choosers.ChooseJdkHome();
    EXPECT_EQ(dialogs.folderStarts.back(), dir.dir() + "jvm");
}

TEST_F(FileChoosersTest, AFolderWhoseJavaDoesNotAnswerIsNoJdk)
{
    const std::string notJdk = dir.dir() + "photos";
    const std::string brokenJdk = dir.dir() + "broken";
    std::filesystem::create_directories(notJdk);
    // This java can be started but ends with 1, so having the file is not enough; the other folder
    // has no java at all.
    WriteFile(dir.path() / "broken/bin/java", "#!/bin/sh\nexit 1\n");
    std::filesystem::permissions(dir.path() / "broken/bin/java", std::filesystem::perms::owner_all);
    for (const std::string& folder : {notJdk, brokenJdk}) {
        dialogs.folderAnswers = {folder};
        choosers.ChooseJdkHome();
        EXPECT_EQ(page.elements["java_home"], "Not a JDK:" + folder);
        EXPECT_EQ(state.Config.GetValue("java_home"), folder) << "the choice stays, to be mended";
    }
}

TEST_F(FileChoosersTest, JdkIsFoundWhereThePlatformInstallsThem)
{
    // Versions are compared as numbers: 11.0.22 beats 9.0.4, which as text would come out the
    // other way round. Version 21 is newer still but has no javac, so it is passed over.
    InstallJdk("java-8-openjdk-amd64", "1.8.0_402");
    InstallJdk("java-11-openjdk-amd64", "11.0.22");
    InstallJdk("java-21-openjdk-amd64", "21.0.2", false);
    InstallJdk("zulu-jdk-9", "9.0.4");
    // The check reloads the configuration, so this empty file makes each one below start without a
    // chosen JDK, and the folder found before does not linger.
    WriteFile(dir.path() / "config.ini", "");
    choosers.CheckJdkHome();
    EXPECT_EQ(page.elements["java_home"], "JDK:" + dir.dir() + "jvm/java-11-openjdk-amd64") << "the newest with javac";
    EXPECT_EQ(ReadFile(dir.path() / "config.ini"), "") << "found, like JAVA_HOME, in memory only";

    // It has no release file and so no version to compare, yet it is taken before the numbered
    // ones.
    InstallJdk("default-java", "");
    choosers.CheckJdkHome();
    EXPECT_EQ(state.Config.GetValue("java_home"), dir.dir() + "jvm/default-java");

    javaHome = dir.dir() + "jvm/zulu-jdk-9";
    choosers.CheckJdkHome();
    EXPECT_EQ(state.Config.GetValue("java_home"), javaHome) << "JAVA_HOME comes first";
}

TEST_F(FileChoosersTest, DroppedFilesAreTakenAsChosenWhenTheFieldTakesTheirKind)
{
    // The refusals get their texts here; a drop on a field that takes no file has no text, as it
    // is passed over in silence.
    state.LangTable.LoadFromText("drop_not_book=Not a book:\ndrop_not_picture=Not a picture:\n");
    state.Project.SetValue("appid", "app");
    page.fields["appname"] = "Typed";
    for (const char* name : {"Books/a.EPUB", "Books/b.zip", "Books/c.txt", "Pictures/i.Png", "Pictures/j.webp"})
        WriteFile(dir.path() / name, "x");
    // A folder whose name ends like a book must be refused, so the ending alone does not decide.
    std::filesystem::create_directories(dir.path() / "Books" / "folder.epub");
    struct Case { const char* field; std::string path; bool taken; std::string refusal; };
    // Endings match in any case, as a.EPUB and i.Png show. Books go into book1 to book10, so
    // book11 is no field for them and is ignored without a word, like appname and the empty name.
    // A field that does take files answers a wrong or missing one with a message that names the
    // path.
    const std::vector<Case> cases{
        {"book3", dir.dir() + "Books/a.EPUB", true, ""},
        {"book10", dir.dir() + "Books/b.zip", true, ""},
        {"bookicon_h", dir.dir() + "Pictures/i.Png", true, ""},
        {"book1", dir.dir() + "Books/c.txt", false, "Not a book:"},
        {"book1", dir.dir() + "Pictures/i.Png", false, "Not a book:"},
        {"book1", dir.dir() + "Books/folder.epub", false, "Not a book:"},
        {"book1", dir.dir() + "Books/gone.epub", false, "Not a book:"},
        {"bookcover", dir.dir() + "Books/a.EPUB", false, "Not a picture:"},
        {"bookbg", dir.dir() + "Pictures/j.webp", false, "Not a picture:"},
        {"appname", dir.dir() + "Books/a.EPUB", false, ""},
        {"", dir.dir() + "Books/a.EPUB", false, ""},
        {"book11", dir.dir() + "Books/a.EPUB", false, ""},
    };
    for (const Case& c : cases) {
        dialogs.infos.clear();
        // A refused drop must leave the value as it was, so the old value is what the field is
        // compared with.
        const std::string before = state.Project.GetValue(c.field);
        choosers.TakeDroppedFile(c.field, c.path);
        EXPECT_EQ(state.Project.GetValue(c.field), c.taken ? c.path : before) << c.field << " " << c.path;
        if (c.refusal.empty())
            EXPECT_TRUE(dialogs.infos.empty()) << c.field << " " << c.path;
        else
            EXPECT_EQ(dialogs.infos, std::vector<std::string>{c.refusal + "\r\n" + c.path}) << c.field;
    }
    // The file holds the three accepted drops and the typed name, and nothing of the refused ones.
    EXPECT_EQ(ReadFile(dir.path() / "project" / "app.fvp"), "appid=app\r\nappname=Typed\r\nbook3=" + dir.dir() + "Books/a.EPUB\r\nbook10="
              + dir.dir() + "Books/b.zip\r\nbookicon_h=" + dir.dir() + "Pictures/i.Png\r\n");
    // A drop already names its file, so no dialog may open.
    EXPECT_TRUE(dialogs.openRequests.empty());

    // The same file was accepted for book10 above, so only the running build can be the reason for
    // the refusal here.
    state.BuildRunning = true;
    state.LangTable.SetValue("build_in_progress", "Busy");
    choosers.TakeDroppedFile("book2", dir.dir() + "Books/b.zip");
    EXPECT_EQ(state.Project.GetValue("book2"), "");
    EXPECT_EQ(dialogs.infos.back(), "Busy");
}
