/*
 * Drives the main window's project commands end to end: a test starts the program on a temporary
 * folder, acts through menu handlers and page fields, then checks the page, the caption, the
 * dialogs shown and the files on disk. OpenProject feeds in project text by writing a file and
 * queueing its path as the file dialog's answer. Saving writes to the project folder under the
 * application id, whatever file was opened, so the checks read that path through ProjectFile.
 * Fields can be read only once the page has loaded; after a reload, a higher load count tells the
 * new page from the old one.
 */
#include "GuiHarness.h"

#include <QAction>

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

// The name comes from the project's appid, not from the file that was opened: appid=novel gives
// project/novel.fvp. AppDir() must end with a separator, as none is added here.
std::string ProjectFile(const GuiApp& app, const std::string& id)
{
    return app.AppDir() + "project/" + id + ".fvp";
}

// Opens `text` as a project through the Open command.
void OpenProject(GuiApp& app, const std::string& text)
{
    // The path is the same on every call, so a second project opened in one test overwrites the
    // first one's source file.
    const std::string path = app.AppDir() + "opened.fvp";
    WriteFile(path, text);
    // The answer has to be queued before the command runs, because the dialog is answered during
    // the call.
    app.dialogs.openAnswers.push_back(path);
    app.Form().mnuOpenClick();
}

}

TEST(ProjectMenu, OpenFillsPageShowsSummaryAndCaption)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    OpenProject(app, "appid=novel\r\nsn=novel/k1\r\nappname=Tales & More\r\nlang_tw=True\r\nbookname1=First\r\n"
                     "author1=Ann\r\nbook1=/books/one.zip\r\ncolor_white=True\r\n");
    EXPECT_EQ(app.FieldValue("appname"), "Tales & More");
    EXPECT_EQ(app.FieldValue("book1"), "/books/one.zip");
    EXPECT_TRUE(app.Checked("lang_tw"));
    // A box whose key the file lacks reads as unchecked, just as the absent book2 below reads as
    // empty.
    EXPECT_FALSE(app.Checked("lang_cn"));
    EXPECT_TRUE(app.Checked("color_white"));
    EXPECT_EQ(app.FieldValue("book2"), "");
    // The caption names the file that Save would write, project/novel.fvp, although the text came
    // from opened.fvp.
    EXPECT_EQ(app.Form().windowTitle().toStdString(), "Folvane - " + ProjectFile(app, "novel"));
    const std::string summary = app.ElementHtml("baseinfo");
    // The summary takes this name from the sn value: novel/k1 shows up as k1.fvm.
    EXPECT_NE(summary.find("k1.fvm"), std::string::npos) << summary;
    // The field held the plain ampersand; the summary is HTML, so the same name must be escaped
    // there.
    EXPECT_NE(summary.find("Tales &amp; More"), std::string::npos) << summary;
    EXPECT_NE(summary.find("First&nbsp;&nbsp;Ann&nbsp;&nbsp;<br>"), std::string::npos) << summary;
    // The whole file is compared, so opening may record the recent project and the list, and
    // nothing else. Both hold the path that was opened.
    EXPECT_EQ(ReadFile(app.Dir() / "config.ini"),
              "RecentProject=" + app.AppDir() + "opened.fvp\r\nRecentProjects=" + app.AppDir() + "opened.fvp\r\n");
}

TEST(ProjectMenu, TypedTextAndCheckedBoxReachProjectFileWithSave)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    // Without an application id there is no file name to save under: Save must answer with one box
    // and not even create the project folder.
    app.Form().mnuSaveClick();
    ASSERT_EQ(app.dialogs.infos.size(), 1u) << "no application id yet";
    EXPECT_FALSE(std::filesystem::exists(app.Dir() / "project"));

    OpenProject(app, "appid=saved\r\n");
    // The spaces at both ends must be gone in the file, which is checked for "appname=Typed Name".
    app.Type("appname", "  Typed Name  ");
    app.Type("bookname2", "Second");
    app.Check("repeat_yes", true);
    app.Check("lang_utf8", true);
    app.Form().mnuSaveClick();

    const std::string file = ReadFile(ProjectFile(app, "saved"));
    // Boxes are stored in both states, so an unchecked one gives a False line, while an empty text
    // field gives no line at all.
    for (const char* line : {"appid=saved\r\n", "appname=Typed Name\r\n", "bookname2=Second\r\n", "repeat_yes=True\r\n",
                             "color_white=False\r\n", "lang_cn=False\r\n", "lang_utf8=True\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in " << file;
    EXPECT_EQ(file.find("book1="), std::string::npos) << "empty fields store nothing";
    EXPECT_EQ(app.Form().StatusText().substr(0, 1), " ");
    EXPECT_GT(app.Form().StatusText().size(), 1u);
}

TEST(ProjectMenu, RecentEntryReloadsOnlyAnotherProject)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    // Stands for opening the menu, which is when the recent entry is brought up to date; it must
    // be called again after each change before the entry is looked at.
    app.Form().mnuProjectClick();
    EXPECT_FALSE(app.Form().RecentAction()->isVisible());

    OpenProject(app, "appid=first\r\nappname=From file\r\n");
    app.Form().mnuSaveClick();
    app.Form().mnuProjectClick();
    ASSERT_TRUE(app.Form().RecentAction()->isVisible());
    // Saving moved the recent project from opened.fvp to the file just written.
    EXPECT_EQ(app.Form().RecentAction()->text().toStdString(), ProjectFile(app, "first"));

    app.Type("appname", "Typed");
    // A reload here would put "From file" back and lose the typed name.
    app.Form().RecentAction()->trigger();
    EXPECT_EQ(app.FieldValue("appname"), "Typed") << "the recent entry names the current project";

    WriteFile(ProjectFile(app, "second"), "appid=second\r\nappname=Other\r\n");
    // The file and the loaded settings are changed together, so both name the second project.
    WriteFile(app.Dir() / "config.ini", "RecentProject=" + ProjectFile(app, "second") + "\r\n");
    app.Form().State().Config.SetValue("RecentProject", ProjectFile(app, "second"));
    app.Form().mnuProjectClick();
    app.Form().RecentAction()->trigger();
    EXPECT_EQ(app.FieldValue("appname"), "Other");
    EXPECT_EQ(app.Form().windowTitle().toStdString(), "Folvane - " + ProjectFile(app, "second"));

    // The list beside the recent project: the earlier one is the second entry, and opens.
    app.Form().mnuProjectClick();
    // Entries count from zero, so index 1 is the second. Its page shows "From file" because
    // "Typed" was never saved.
    const std::vector<QAction*>& entries = app.Form().RecentEntries();
    ASSERT_TRUE(entries[1]->isVisible());
    EXPECT_EQ(entries[1]->text().toStdString(), ProjectFile(app, "first"));
    entries[1]->trigger();
    EXPECT_EQ(app.FieldValue("appname"), "From file");
}

TEST(ProjectMenu, AwkwardValuesSurviveFillAndCollect)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    // Quotes, tags and a closing script tag would break out of markup or script if the value were
    // pasted in unescaped; the backslash and apostrophe do the same to a script string.
    OpenProject(app, "appid=odd\r\nappname=\"Quoted\" <b>bold</b> </script><script>alert(1)</script>\r\n"
                     "bookname1=it's a \\ back'slash\r\n");
    EXPECT_EQ(app.FieldValue("appname"), "\"Quoted\" <b>bold</b> </script><script>alert(1)</script>");
    EXPECT_EQ(app.FieldValue("bookname1"), "it's a \\ back'slash");

    // A one-line input drops line breaks, so a textarea is added to get one into a value.
    RunInPage(app.Main(), QStringLiteral("(function(){var t=document.createElement('textarea'); t.id='notes';"
                                         "document.body.appendChild(t); return true;})()"));
    app.Type("notes", "line one\r\nappid=evil");
    app.Form().mnuSaveClick();
    const std::string file = ReadFile(ProjectFile(app, "odd"));
    EXPECT_NE(file.find("appname=\"Quoted\" <b>bold</b> </script><script>alert(1)</script>\r\n"), std::string::npos) << file;
    // The project file holds one key per line. The break must turn into a space, or the rest of
    // the note would be read back as a second appid.
    EXPECT_NE(file.find("notes=line one appid=evil\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("\r\nappid=evil"), std::string::npos) << file;
}

TEST(ProjectMenu, NewEmptiesProjectAndReloadsPage)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    OpenProject(app, "appid=gone\r\nappname=Old\r\n");
    app.Form().mnuNewClick();
    // The start was load 1. Waiting for 1 again would return at once, with the old page still
    // showing.
    ASSERT_TRUE(app.WaitForMainPage(2));
    EXPECT_EQ(app.FieldValue("appname"), "");
    EXPECT_EQ(app.Form().windowTitle().toStdString(), "Folvane");
    EXPECT_TRUE(app.Form().State().Project.Lines().empty());
}

TEST(Recovery, ASignalKeepsUnsavedEditsWithoutAQuestionAndTheNextStartOffersThem)
{
    std::string kept;
    {
        GuiApp app;
        ASSERT_TRUE(app.WaitForMainPage());
        OpenProject(app, "appid=novel\r\nappname=As Saved\r\n");
        app.Type("appname", "Typed, not saved");
        int exitCode = -1;
        // Records the exit code instead of ending the test process; -1 would mean that the exit
        // was never asked for.
        app.Form().SetImmediateExit([&](int code) { exitCode = code; });
        app.Form().EndOnSignal(SIGTERM);
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(app.dialogs.unsavedQuestions.empty()) << "a logout cannot answer a question";
        // Copied out while the application and its temporary folder still exist; the later blocks
        // plant it in new folders.
        kept = ReadFile(app.Dir() / "unsaved.fvp");
        EXPECT_NE(kept.find("appname=Typed, not saved\r\n"), std::string::npos) << kept;
        EXPECT_EQ(ReadFile(ProjectFile(app, "novel")).find("Typed"), std::string::npos) << "nothing was saved unasked";
    }
    // Rebuilds what the next start finds: the kept edits beside the project as last saved.
    const auto withKeptEdits = [&](const std::filesystem::path& dir) {
        WriteFile(dir / "unsaved.fvp", kept);
        WriteFile(dir / "project/novel.fvp", "appid=novel\r\nappname=As Saved\r\n");
    };

    // Opened again: the page shows them, unsaved, and Save keeps them in the project.
    {
        GuiApp app(withKeptEdits);
        // The fake answers No by default, so accepting the kept edits has to be set before the
        // wait lets the question come up.
        app.dialogs.yes = true;
        ASSERT_TRUE(app.WaitForMainPage());
        ASSERT_TRUE(WaitUntil([&] { return !app.dialogs.questions.empty(); }));
        EXPECT_NE(app.dialogs.questions[0].find("novel ("), std::string::npos) << app.dialogs.questions[0];
        EXPECT_TRUE(WaitUntil([&] { return app.FieldValue("appname") == "Typed, not saved"; }));
        app.Form().mnuSaveClick();
        EXPECT_NE(ReadFile(ProjectFile(app, "novel")).find("appname=Typed, not saved"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(app.Dir() / "unsaved.fvp")) << "saved edits are no longer kept apart";
    }
    // Discarded: they are gone, and the project stays as saved.
    {
        // Here the default No stands, which must delete the kept file and leave the page empty.
        GuiApp app(withKeptEdits);
        ASSERT_TRUE(app.WaitForMainPage());
        ASSERT_TRUE(WaitUntil([&] { return !app.dialogs.questions.empty(); }));
        EXPECT_FALSE(std::filesystem::exists(app.Dir() / "unsaved.fvp"));
        EXPECT_EQ(app.FieldValue("appname"), "");
    }
}

TEST(ProjectMenu, AProjectFileNamedAtStartOpensOnceThePageIsThereAndSaveAsKeepsACopy)
{
    GuiApp app([](const std::filesystem::path& dir) { WriteFile(dir / "elsewhere/named.fvp", "appid=named\r\nappname=From the file manager\r\n"); });
    // Called before the page has loaded, so the project has to be held back until there are fields
    // to fill.
    app.Form().OpenProjectFile(app.AppDir() + "elsewhere/named.fvp");
    ASSERT_TRUE(app.WaitForMainPage());
    EXPECT_TRUE(WaitUntil([&] { return app.FieldValue("appname") == "From the file manager"; }));

    app.Type("appname", "Renamed");
    // The answer has no extension; the copy is expected as named-copy.fvp. The project's own file
    // receives the new name as well.
    app.dialogs.saveAnswers.push_back(app.AppDir() + "copies/named-copy");
    std::filesystem::create_directories(app.Dir() / "copies");
    app.Form().mnuSaveAsClick();
    EXPECT_NE(ReadFile(app.Dir() / "copies/named-copy.fvp").find("appname=Renamed\r\n"), std::string::npos);
    EXPECT_NE(ReadFile(ProjectFile(app, "named")).find("appname=Renamed\r\n"), std::string::npos);
}

// A new project's book encoding follows the interface language: English books are UTF-8.
TEST(ProjectMenu, ANewProjectsEncodingFollowsTheInterfaceLanguage)
{
    for (const auto& [code, checked] : {std::pair{"ENU", "lang_utf8"}, std::pair{"CHS", "lang_cn"}, std::pair{"CHT", "lang_tw"}}) {
        // The code is copied into a string because two plain character pointers could not be
        // joined with +.
        GuiApp app([code = std::string(code)](const std::filesystem::path& dir) {
            WriteFile(dir / "config.ini", "AppCharset=" + code + "\r\n");
        });
        ASSERT_TRUE(app.WaitForMainPage());
        // The project sets lang_cn only, so for ENU and CHT a box left over from it would show up
        // as the wrong one after New.
        OpenProject(app, "appid=gone\r\nappname=Old\r\nlang_cn=True\r\nlang_tw=False\r\nlang_utf8=False\r\n");
        app.Form().mnuNewClick();
        ASSERT_TRUE(app.WaitForMainPage(2));
        for (const char* box : {"lang_cn", "lang_tw", "lang_utf8"})
            EXPECT_EQ(app.Checked(box), std::string(box) == checked) << code << " " << box;
        // Save needs an application id, and New has just emptied it.
        app.Type("appid", "fresh");
        app.Form().mnuSaveClick();
        EXPECT_EQ(app.Form().State().Project.GetValue(checked), "True") << code;
    }
}
