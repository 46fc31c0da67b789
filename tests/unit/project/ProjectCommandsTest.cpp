/*
 * Drives New, Open, OpenRecent, Save and the question about unsaved edits with fakes in place of
 * the window, dialogs and page, while project files and config.ini are real files in a temporary
 * folder. A test sets state.Project and page.fields, queues dialog answers, runs a command, then
 * reads the fakes and the files. Saving and the question about edits first collect the page's
 * fields into state.Project, so text "typed" by the user goes into page.fields. state.SavedProject
 * is the baseline that edits are measured against.
 */
#include "project/ProjectCommands.h"
#include "foundation/Errors.h"

#include "FakeWindow.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The caption starts as the bare program name, so a test can tell an untouched or reset caption
// from one that names a project. ReloadMainPage counts its calls and loads nothing.
class FakeProjectWindow : public ProjectWindow {
public:
    void SetCaption(const std::string& text) override { caption = text; }
    void ReloadMainPage() override { ++reloads; }
    std::string caption = "Folvane";
    int reloads = 0;
};

// Members are built in declaration order: page needs state, and commands needs state and the four
// fakes, so commands has to stay last.
class ProjectCommandsTest : public ::testing::Test {
protected:
    ProjectCommandsTest() : page(state), commands(state, window, dialogs, page, projectWindow)
    {
        state.AppDir = dir.dir();
        // The summary's other labels, such as ebook_name, are left out and read as empty text; the
        // summary expected in the Open test relies on that.
        state.LangTable.LoadFromText("no_project_data=No data\nproject_saved=Saved\nchoose_project_file=Pick\n"
                                     "project_file=Projects\nbuild_in_progress=Busy\nprogram_file=P:\n");
    }
    // Relies on dir.dir() ending in a separator: for "good" it gives that folder followed by
    // project/good.fvp.
    std::string OwnPath(const std::string& id) const { return dir.dir() + "project/" + id + ".fvp"; }

    TempDir dir;
    AppState state;
    FakeWindow window;
    FakeDialogPort dialogs;
    FakePage page;
    FakeProjectWindow projectWindow;
    ProjectCommands commands;
};

}

TEST_F(ProjectCommandsTest, OpenLoadsFillsShowsAndAlwaysRemembers)
{
    // The file lies outside the project folder, so the chosen path and the project's own path
    // differ and the checks can tell which one is used where.
    WriteFile(dir.path() / "elsewhere" / "other.fvp", "appid=book2\r\nsn=book2/k9\r\n");
    const std::string chosen = dir.dir() + "elsewhere/other.fvp";
    // This is the value Open is about to remember. config.ini is still expected afterwards, so
    // Open writes it even when the path is unchanged.
    state.Config.SetValue("RecentProject", chosen);
    // The file has no such key, so it would survive if loading merged into the project instead of
    // replacing it.
    state.Project.SetValue("stale", "1");
    page.fields["appid"] = "";
    dialogs.openAnswers.push_back(chosen);

    commands.Open();

    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].initialFolder, dir.dir() + "project");
    EXPECT_EQ(dialogs.openRequests[0].defaultExtension, "fvp");
    EXPECT_EQ(dialogs.openRequests[0].title, "Pick");
    EXPECT_EQ(dialogs.openRequests[0].filter, "Projects (*.fvp)|*.FVP");
    EXPECT_EQ(state.Project.GetValue("stale"), "");
    EXPECT_EQ(page.fields["appid"], "book2");
    EXPECT_EQ(projectWindow.caption, "Folvane - " + OwnPath("book2"));
    // The text after the slash in book2/k9 becomes k9.fvm. Name, encoding and book list are empty
    // here, but their line breaks and dashes remain.
    EXPECT_EQ(page.elements["baseinfo"], "<br/>P:k9.fvm<br/><br/><br/>--  -- <br/>");
    EXPECT_EQ(ReadFile(dir.path() / "config.ini"), "RecentProject=" + chosen + "\r\n");
}

TEST_F(ProjectCommandsTest, OpenCancelledChangesNothingAndMissingFileEmptiesProject)
{
    state.Project.SetValue("appid", "kept");
    // An empty optional stands for a dialog closed without a choice.
    dialogs.openAnswers.push_back(std::nullopt);
    commands.Open();
    EXPECT_EQ(state.Project.GetValue("appid"), "kept");

    dialogs.openAnswers.push_back(dir.dir() + "project/typed.fvp");
    EXPECT_THROW(commands.Open(), FolvaneError);
    // The failed load has already dropped the old appid, while the caption and the configuration
    // stay as they were.
    EXPECT_EQ(state.Project.Lines().size(), 0u);
    EXPECT_EQ(projectWindow.caption, "Folvane");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config.ini"));
}

TEST_F(ProjectCommandsTest, SaveReadsThePageBeforeItAsksForTheApplicationId)
{
    // The colon makes a:b unfit as a file name, so Save reports that there is no data and writes
    // no project.
    page.fields = {{"appid", "a:b"}, {"appname", "Collected"}};
    commands.Save();
    EXPECT_EQ(window.infos, std::vector<std::string>{"No data"});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "project" / "a:b.fvp"));

    // A new project: the id was only typed, never collected, and Save still saves it.
    page.fields["appid"] = "good";
    commands.Save();
    EXPECT_EQ(ReadFile(OwnPath("good")), "appid=good\r\nappname=Collected\r\n");
    EXPECT_EQ(window.status, "Saved");
    EXPECT_EQ(projectWindow.caption, "Folvane - " + OwnPath("good")) << "the summary follows the save";
}

TEST_F(ProjectCommandsTest, UnsavedEditsAreAskedForBeforeTheProjectIsReplaced)
{
    WriteFile(OwnPath("other"), "appid=other\r\n");
    // Each entry runs one command that replaces the project. The loop calls an entry twice, so the
    // Open entry queues a file on each call.
    const std::function<void()> replacing[] = {
        [&] { commands.New(); },
        [&] { dialogs.openAnswers.push_back(OwnPath("other")); commands.Open(); },
        [&] { commands.OpenRecent(OwnPath("other")); },
    };
    for (const auto& replace : replacing) {
        // Project and baseline start empty in each pass, so the page's fields count as edits and
        // nothing left by the previous command decides the result.
        state.Project.Clear();
        state.SavedProject.Clear();
        page.fields = {{"appid", "mine"}, {"appname", "Typed"}, {"repeat_yes", "False"}};
        WriteFile(OwnPath("mine"), "appid=mine\r\nappname=Saved\r\n");
        dialogs.unsavedQuestions.clear();

        dialogs.unsavedAnswer = UnsavedChoice::Cancel;
        replace();
        EXPECT_EQ(dialogs.unsavedQuestions.size(), 1u);
        // The project was empty before the command, so "Typed" can have come from the page alone:
        // it is collected before the question is asked.
        EXPECT_EQ(state.Project.GetValue("appname"), "Typed") << "Cancel keeps the project and the page";
        EXPECT_EQ(page.fields["appname"], "Typed");

        dialogs.unsavedAnswer = UnsavedChoice::Save;
        replace();
        // repeat_yes=False is written with the rest, although such a value alone does not count as
        // an edit, as the check after the loop shows.
        EXPECT_EQ(ReadFile(OwnPath("mine")), "appid=mine\r\nappname=Typed\r\nrepeat_yes=False\r\n");
        EXPECT_NE(state.Project.GetValue("appid"), "mine") << "after the save, the command goes on";
    }

    // What the page shows as the project says (a box's False included) asks nothing.
    state.Project.LoadFromText("appid=mine\r\nappname=Typed\r\n");
    // Baseline and project are now equal, and the page differs from them by the unticked box
    // alone.
    state.SavedProject = state.Project;
    page.fields = {{"appid", "mine"}, {"appname", "Typed"}, {"repeat_yes", "False"}};
    dialogs.unsavedQuestions.clear();
    EXPECT_TRUE(commands.ConfirmUnsavedChanges());
    EXPECT_TRUE(dialogs.unsavedQuestions.empty());

    // A Save that cannot save (no application id) keeps the window open.
    page.fields["appid"] = "";
    page.fields["appname"] = "No id yet";
    dialogs.unsavedAnswer = UnsavedChoice::Save;
    // With an empty appid there is no path to save to, so the answer Save ends in false and the
    // caller must not go on. Discard gives up the same edits and returns true.
    EXPECT_FALSE(commands.ConfirmUnsavedChanges());
    dialogs.unsavedAnswer = UnsavedChoice::Discard;
    EXPECT_TRUE(commands.ConfirmUnsavedChanges());
}

TEST_F(ProjectCommandsTest, TheMainPageShowsTheProjectAndItsDefaultsAreNoEdit)
{
    // A fresh page adds its checked default; that is no change of the user's.
    page.fields = {{"lang_cn", "True"}};
    // Takes the page's first state into the baseline, so that lang_cn=True, which the project did
    // not have, is not taken for an edit.
    commands.MainPageShown();
    dialogs.unsavedQuestions.clear();
    EXPECT_TRUE(commands.ConfirmUnsavedChanges());
    EXPECT_TRUE(dialogs.unsavedQuestions.empty());

    // After the exchange the page shows the titles the service's form put into the project, so
    // the next save keeps them.
    page.fields = {{"appid", "x"}, {"bookname1", ""}};
    state.Project.LoadFromText("appid=x\nbookname1=Title\n");
    // Save collects the page first, so the empty bookname1 still shown there would overwrite
    // Title. Filling the page from the project beforehand prevents that.
    commands.ShowExchangedProject();
    EXPECT_EQ(page.fields["bookname1"], "Title");
    commands.Save();
    EXPECT_EQ(ReadFile(OwnPath("x")), "appid=x\r\nbookname1=Title\r\n");
}

TEST_F(ProjectCommandsTest, RecentReloadsOnlyWhenPathDiffersFromOwnPath)
{
    WriteFile(OwnPath("one"), "appid=one\r\nappname=From file\r\n");
    state.Config.SetValue("RecentProject", OwnPath("one"));
    EXPECT_EQ(commands.RecentEntries(), std::vector<std::string>{OwnPath("one")});

    state.Project.SetValue("appid", "one");
    state.Project.SetValue("appname", "Typed");
    // The appid "one" gives exactly this path, so the project in memory is kept and the file is
    // not read over the typed name.
    commands.OpenRecent(OwnPath("one"));
    EXPECT_EQ(state.Project.GetValue("appname"), "Typed");

    // "ONE" gives project/ONE.fvp. Paths are compared with regard to case, so one.fvp counts as
    // another project and is loaded.
    state.Project.SetValue("appid", "ONE");
    commands.OpenRecent(OwnPath("one"));
    EXPECT_EQ(state.Project.GetValue("appname"), "From file");
    // Two calls, one fill: the call that kept the project left the page alone too. Neither call
    // wrote config.ini.
    EXPECT_EQ(page.fills, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config.ini"));
}

TEST_F(ProjectCommandsTest, NewEmptiesProjectReloadsPageAndResetsCaption)
{
    state.Project.SetValue("appid", "x");
    projectWindow.caption = "Folvane - x";
    commands.New();
    EXPECT_TRUE(state.Project.Lines().empty());
    EXPECT_EQ(projectWindow.reloads, 1);
    EXPECT_EQ(projectWindow.caption, "Folvane");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "project"));
}

TEST_F(ProjectCommandsTest, ReplacingCommandsWaitForARunningBuild)
{
    // The flag is checked before any dialog or file is touched, so the path given to OpenRecent
    // need not exist.
    state.BuildRunning = true;
    state.Project.SetValue("appid", "busy");
    commands.New();
    commands.Open();
    commands.OpenRecent("/elsewhere.fvp");
    EXPECT_EQ(window.infos, (std::vector<std::string>{"Busy", "Busy", "Busy"}));
    EXPECT_EQ(state.Project.GetValue("appid"), "busy");
    EXPECT_TRUE(dialogs.openRequests.empty());
}

TEST_F(ProjectCommandsTest, SummaryNeedsApplicationId)
{
    page.elements["baseinfo"] = "earlier";
    // Two dots are no plain name, so the project has no path of its own. Summary and caption are
    // then left as they are, not cleared.
    state.Project.SetValue("appid", "..");
    commands.ShowProjectInfo();
    EXPECT_EQ(page.elements["baseinfo"], "earlier");
    EXPECT_EQ(projectWindow.caption, "Folvane");
}
