// config.ini and project files keep what the user and other writers put there, through the real program.
#include "GuiHarness.h"

#include "dialogs/QtDialogPort.h"
#include "foundation/Text.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Save names the file after the appid, so a project opened from windows.fvp with appid=legacy is
// written to project/legacy.fvp.
std::string ProjectFile(const GuiApp& app, const std::string& id)
{
    return app.AppDir() + "project/" + id + ".fvp";
}

// Takes a file that is already on disk. The answer is queued first because the command asks for it
// during the call.
void OpenProject(GuiApp& app, const std::string& path)
{
    app.dialogs.openAnswers.push_back(path);
    app.Form().mnuOpenClick();
}

// Chooses `file` for the page's book1 as the user would, and waits until the page shows it.
bool ChooseBook(GuiApp& app, const std::string& file)
{
    app.dialogs.openAnswers.push_back(file);
    app.Click("Browser:file:1");
    return WaitUntil([&] { return app.FieldValue("book1") == file; });
}

// The added line break lets the first line match too, and ties the match to whole lines: "a=1" is
// found in "a=1\r\n" but not in "aa=1\r\n".
bool HasLine(const std::string& file, const std::string& line)
{
    return Contains("\n" + file, "\n" + line + "\r\n");
}

// Follows links, so it reports the target's permissions. If the call fails, the zeroed structure
// gives 0, which matches no expected mode.
mode_t Mode(const std::filesystem::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}

TEST(ConfigFile, HandEditedLinkedFileWithANulSurvivesTheChoosers)
{
    // The length is given because the text holds a NUL: five characters, the NUL and four more
    // make 10. Without it the string would end after "note=".
    const std::string stray("note=\0junk", 10);
    GuiApp app([&](const std::filesystem::path& dir) {
        WriteFile(dir / "settings" / "folvane.ini", "other=1\r\n" + stray + "\r\n");
        // Starts readable by others, so that the 0600 expected at the end must come from the
        // program's own save.
        std::filesystem::permissions(dir / "settings" / "folvane.ini", std::filesystem::perms(0644));
        // The target is relative to the folder of the link. Saving has to write through the link,
        // not replace it with a plain file.
        std::filesystem::create_symlink("settings/folvane.ini", dir / "config.ini");
    });
    ASSERT_TRUE(app.WaitForMainPage());
    const auto real = app.Dir() / "settings" / "folvane.ini";
    // The password that the book service showed, added by hand while the program runs.
    std::ofstream(real, std::ios::app) << "keystore_password=secret\n";

    ASSERT_TRUE(ChooseBook(app, app.AppDir() + "shelf/one.epub"));
    const std::string jdk = app.AppDir() + "jdk";
    // The folder is made before the click, so the chooser's answer names one that exists.
    std::filesystem::create_directories(jdk);
    app.dialogs.folderAnswers.push_back(jdk);
    app.Click("Browser:file:jdk");
    ASSERT_TRUE(WaitUntil([&] { return Contains(ReadFile(real), "java_home=" + jdk); }));

    EXPECT_TRUE(std::filesystem::is_symlink(app.Dir() / "config.ini"));
    const std::string config = ReadFile(real);
    // A search that may match only at position 0, so this is a test of the beginning. The old
    // lines keep their order and the NUL; the line added with a bare line feed now ends like the
    // others.
    EXPECT_EQ(config.rfind("other=1\r\n" + stray + "\r\nkeystore_password=secret\r\n", 0), 0u) << config;
    EXPECT_TRUE(HasLine(config, "RecentBookDir=" + app.AppDir() + "shelf/")) << config;
    EXPECT_TRUE(HasLine(config, "java_home=" + jdk)) << config;
    EXPECT_EQ(Mode(real), 0600u) << "it holds the password";
    // The line was added behind the program's back, so finding it here shows that the save took in
    // the file's current contents rather than just overwriting them.
    EXPECT_EQ(app.Form().State().Config.GetValue("keystore_password"), "secret");
}

TEST(ProjectFile, LegacyCodePageProjectsOpenWithTheirTextAndSaveTheirBytes)
{
    // Names appear twice, as legacy bytes in the file and as UTF-8 on the page. The new CHS title,
    // for example, is six bytes in UTF-8 and four in GB18030. In Big5 a second byte may be plain
    // ASCII, such as 0x70, so bytes cannot be judged one at a time.
    const struct {
        const char* appCharset;
        std::string appname, appnameText;   // in the file, and on the page
        std::string book, bookText;
        std::string newTitle, newTitleBytes;
    } cases[] = {
        // 小说书 / 书.epub / 张三, in GB18030
        {"CHS", "\xd0\xa1\xcb\xb5\xca\xe9", "\xe5\xb0\x8f\xe8\xaf\xb4\xe4\xb9\xa6", "/\xca\xe9.epub", "/\xe4\xb9\xa6.epub",
         "\xe5\xbc\xa0\xe4\xb8\x89", "\xd5\xc5\xc8\xfd"},
        // 小說書 / 書.epub / 張三, in Big5
        {"CHT", "\xa4\x70\xbb\xa1\xae\xd1", "\xe5\xb0\x8f\xe8\xaa\xaa\xe6\x9b\xb8", "/\xae\xd1.epub", "/\xe6\x9b\xb8.epub",
         "\xe5\xbc\xb5\xe4\xb8\x89", "\xb1\x69\xa4\x54"},
    };
    for (const auto& c : cases) {
        // Adds the language code to each failure message inside the loop.
        SCOPED_TRACE(c.appCharset);
        GuiApp app([&](const std::filesystem::path& dir) {
            WriteFile(dir / "config.ini", std::string("AppCharset=") + c.appCharset + "\r\n");
        });
        ASSERT_TRUE(app.WaitForMainPage());
        // Besides the page's fields there are a line with a NUL, again with its length of 10
        // given, and a custom key in legacy bytes; both must come back unchanged.
        const std::vector<std::string> lines = {"appid=legacy", "appname=" + c.appname, "book1=" + c.book,
                                                std::string("note=\0kept", 10), "custom=" + c.appname};
        std::string fixture;
        for (const std::string& line : lines)
            fixture += line + "\r\n";
        WriteFile(app.Dir() / "windows.fvp", fixture);

        OpenProject(app, app.AppDir() + "windows.fvp");
        EXPECT_EQ(app.FieldValue("appname"), c.appnameText);
        EXPECT_EQ(app.FieldValue("book1"), c.bookText);
        app.Form().mnuSaveClick();
        const std::string saved = ReadFile(ProjectFile(app, "legacy"));
        for (const std::string& line : lines)
            EXPECT_TRUE(HasLine(saved, line)) << line << " in " << saved;

        // The saved file is now the source. A second round without edits must give the same bytes,
        // so saving is stable.
        OpenProject(app, ProjectFile(app, "legacy"));
        app.Form().mnuSaveClick();
        EXPECT_EQ(ReadFile(ProjectFile(app, "legacy")), saved) << "opened and saved unchanged";

        app.Type("appname", c.newTitle);
        app.Form().mnuSaveClick();
        // Only the title line may differ, and it must be written in the file's own encoding
        // although it was typed as UTF-8.
        EXPECT_EQ(ReadFile(ProjectFile(app, "legacy")),
                  ReplaceAll(saved, "appname=" + c.appname + "\r\n", "appname=" + c.newTitleBytes + "\r\n"));
    }
}

TEST(ProjectFile, TypedValuesSurviveAChooser)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    WriteFile(app.Dir() / "p.fvp", "appid=typed\r\nappname=Old\r\n");
    OpenProject(app, app.AppDir() + "p.fvp");
    app.Type("appname", "New name");
    ASSERT_TRUE(ChooseBook(app, app.AppDir() + "shelf/one.epub"));
    EXPECT_EQ(app.FieldValue("appname"), "New name");
    // The test never calls Save: choosing a book stores the project, including what was typed
    // before.
    EXPECT_TRUE(HasLine(ReadFile(ProjectFile(app, "typed")), "appname=New name"));
}

TEST(ProjectFile, FifoOrDeviceAsTheRecentProjectIsRefusedAtOnce)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    const std::string fifo = app.AppDir() + "fifo.fvp";
    // Opening a FIFO for reading waits for a writer, and /dev/zero never ends, so reading either
    // as a project would hang the program.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = app.AppDir() + "zero.fvp";
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo, zero}) {
        // The entry takes its path when the menu is opened, so the setting comes first, then the
        // menu, then the click.
        app.Form().State().Config.SetValue("RecentProject", path);
        app.Form().mnuProjectClick();
        app.Form().RecentAction()->trigger();
        // Stops before back() is used on an empty list. Errors add up over the loop, so the path
        // in the text shows which one is meant.
        ASSERT_FALSE(app.dialogs.errors.empty()) << path;
        EXPECT_EQ(app.dialogs.errors.back().text, "Cannot open file \"" + path + "\". It is not a regular file.");
    }
}

TEST(StartUp, LeftoversOfKilledSavesAreRemoved)
{
    // The child ends at once and is waited for, which yields a process id that no longer belongs
    // to a running process.
    const pid_t ended = ::fork();
    // Leaves without running the exit handlers or flushing the buffers copied from the test
    // process.
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // Carries the id of this very process, which is running, so the file counts as in use.
    const std::string mine = "config.ini.folvane-" + std::to_string(::getpid()) + "-a1b2c3";
    const std::vector<std::string> stale = {"config.ini.folvane-" + std::to_string(ended) + "-a1b2c3",
                                            "project/demo.fvp.folvane-" + std::to_string(ended) + "-x9Y8z7"};
    GuiApp app([&](const std::filesystem::path& dir) {
        for (const std::string& name : stale)
            WriteFile(dir / name, std::string(1024, 'x'));
        WriteFile(dir / mine, "in use");
    });
    // No wait is needed, since the clean-up is done by the time the window is built.
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(app.Dir() / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(app.Dir() / mine)) << "a running writer's file stays";
}

// The open-file dialog itself: a folder that does not exist must not become the offered file name.
TEST(Choosers, OpenFileDialogStartsInAnExistingFolderWithAnEmptyName)
{
    TempDir shelf;
    QtDialogPort port(nullptr);
    // A missing folder must fall back to the home folder; an existing one is used as given.
    for (const auto& [initial, expected] : {std::pair{shelf.dir() + "Documents", QDir::homePath()},
                                            std::pair{shelf.dir(), QString::fromStdString(shelf.path().string())}}) {
        // The start value tells an empty name field from one that was never found.
        QString folder, name = QStringLiteral("unset");
        // OpenFile blocks in the dialog's own event loop, so a timer that fires inside that loop
        // has to inspect and close it.
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The dialog may not be up yet; the next tick, 50 ms later, looks again.
            if (!dialog)
                return;
            folder = dialog->directory().absolutePath();
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name = edit->text();
            // Cancelling ends the blocked call, which then returns no file.
            dialog->reject();
        });
        look.start(50);
        EXPECT_FALSE(port.OpenFile({initial, "epub", "Book?", "Books (*.epub)|*.EPUB"}).has_value());
        EXPECT_EQ(folder, expected) << initial;
        EXPECT_EQ(name, QString()) << initial;
    }
}
