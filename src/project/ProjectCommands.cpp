/*
 * Carries out the project commands by keeping the page's fields, state_.Project and
 * state_.SavedProject in step. Collecting brings the page into Project, and comparing Project with
 * SavedProject tells whether edits are unsaved. Open, OpenFile, OpenRecent and New refuse during a
 * build and have unsaved edits settled before the project is replaced. A recovery copy holds
 * unsaved edits for the next start.
 */
#include "project/ProjectCommands.h"

#include "foundation/DialogPort.h"
#include "foundation/FormPage.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecovery.h"
#include "project/ProjectRules.h"
#include "project/RecentProjects.h"
#include "project/ProjectSummary.h"
#include "foundation/AppState.h"
#include "foundation/Language.h"
#include "foundation/FileTests.h"
#include "foundation/MainWindowServices.h"

#include <ctime>

ProjectCommands::ProjectCommands(AppState& state, MainWindowServices& window, DialogPort& dialogs, FormPage& mainPage,
                                 ProjectWindow& projectWindow)
    : state_(state), window_(window), dialogs_(dialogs), mainPage_(mainPage), projectWindow_(projectWindow)
{
}

void ProjectCommands::ShowProjectInfo()
{
    if (!HasApplicationId(state_.Project))
        return;
    projectWindow_.SetCaption(ProjectCaption(state_));
    mainPage_.SetElementHtml("baseinfo", ProjectSummaryHtml(state_));
}

bool ProjectCommands::RefusedDuringBuild()
{
    if (!state_.BuildRunning)
        return false;
    window_.ShowInfo(state_.GetLangText("build_in_progress"));
    return true;
}

void ProjectCommands::LoadProject(const std::string& path)
{
    state_.Project.Clear();
    state_.SavedProject.Clear();
    // Projects written by the desktop programs of the interface language's world are in its code page.
    state_.Project.LoadFromFile(path, LegacyCodePageOf(state_.Config.GetValue("AppCharset")));
    // Must precede MainPageShown, which adds the page's defaults to the saved state only when both
    // projects are equal.
    state_.SavedProject = state_.Project;
    MainPageShown();
    ShowProjectInfo();
}

void ProjectCommands::MainPageShown()
{
    // A project with unsaved edits keeps its SavedProject, so the edits still count after the page
    // has loaded.
    const bool wasSaved = SameProjectContent(state_.Project, state_.SavedProject);
    mainPage_.FillFields();
    if (!wasSaved)
        return;
    // The project keeps what it had; what the page shows of its own only becomes the saved state.
    const KeyValueList project = state_.Project;
    // Collecting writes into state_.Project, so the result is moved to SavedProject and the copy
    // is put back. When the page is collected later, its default boxes appear on both sides and do
    // not count as a change.
    mainPage_.CollectFields();
    state_.SavedProject = state_.Project;
    state_.Project = project;
}

void ProjectCommands::ShowExchangedProject()
{
    mainPage_.FillFields();
    ShowProjectInfo();
}

// The page is the truth of what the user typed: it is collected before comparing.
bool ProjectCommands::HasUnsavedChanges()
{
    mainPage_.CollectFields();
    return !SameProjectContent(state_.Project, state_.SavedProject);
}

bool ProjectCommands::ConfirmUnsavedChanges()
{
    if (!HasUnsavedChanges())
        return true;
    switch (dialogs_.AskUnsavedChanges(state_.GetLangText("info_title"), state_.GetLangText("unsaved_changes"))) {
    case UnsavedChoice::Save:
        Save();
        // Save returns no result and may have stopped for lack of an application id, so the state
        // is checked before the project may be replaced.
        return HasApplicationId(state_.Project) && SameProjectContent(state_.Project, state_.SavedProject);
    case UnsavedChoice::Discard:
        DropUnsavedEdits(state_);
        return true;
    case UnsavedChoice::Cancel:
        break;
    }
    return false;
}

void ProjectCommands::Open()
{
    if (RefusedDuringBuild())
        return;
    EnsureProjectFolder(state_);
    OpenFileRequest request;
    request.initialFolder = state_.ProjectFolder();
    request.defaultExtension = "fvp";
    request.title = state_.GetLangText("choose_project_file");
    request.filter = state_.GetLangText("project_file") + " (*.fvp)|*.FVP";
    if (const auto chosen = dialogs_.OpenFile(request))
        OpenFile(*chosen);
}

void ProjectCommands::OpenFile(const std::string& path)
{
    // Open checks for a build before its dialog; the check is repeated here because this method
    // can be called without Open.
    if (RefusedDuringBuild() || !ConfirmUnsavedChanges())
        return;
    LoadProject(path);
    RememberRecentProject(state_.Config, path);
    state_.SaveConfig();
}

void ProjectCommands::ReopenLastProject()
{
    const std::string last = state_.Config.GetValue("RecentProject");
    if (state_.Config.GetValue("ReopenLastProject") == "1" && !last.empty() && IsExistingFile(last))
        LoadProject(last);
}

void ProjectCommands::Save()
{
    // The id the user just typed counts: the page is read before the check.
    mainPage_.CollectFields();
    if (!HasApplicationId(state_.Project)) {
        window_.ShowInfo(state_.GetLangText("no_project_data"));
        return;
    }
    SaveProject(state_);
    // The recovery copy goes after the project is written, so it is still there if writing throws.
    DropUnsavedEdits(state_);
    ShowProjectInfo();
    window_.ShowStatus(state_.GetLangText("project_saved"));
}

void ProjectCommands::SaveAs()
{
    // Save comes first, so the project's own file is written even when the dialog is then
    // cancelled. Without an application id, Save has shown its message and no dialog opens.
    Save();
    if (!HasApplicationId(state_.Project))
        return;
    const auto chosen = dialogs_.SaveFile(state_.GetLangText("save_project_as"), OwnProjectPath(state_));
    if (!chosen)
        return;
    const std::string path = chosen->ends_with(".fvp") ? *chosen : *chosen + ".fvp";
    SaveProjectCopy(state_, path);
    window_.ShowStatus(state_.GetLangText("project_saved") + " " + path);
}

void ProjectCommands::OpenRecent(const std::string& path)
{
    if (RefusedDuringBuild())
        return;
    // Choosing the project that is already open does nothing, so its edits stay and no question is
    // asked.
    if (OwnProjectPath(state_) == path || !ConfirmUnsavedChanges())
        return;
    LoadProject(path);
}

void ProjectCommands::New()
{
    if (RefusedDuringBuild() || !ConfirmUnsavedChanges())
        return;
    // Both are cleared before the reload, so they are equal when MainPageShown runs for the fresh
    // page and its defaults become the saved state.
    state_.Project.Clear();
    state_.SavedProject.Clear();
    projectWindow_.ReloadMainPage();
    projectWindow_.SetCaption("Folvane");
}

std::vector<std::string> ProjectCommands::RecentEntries() const
{
    return RecentProjects(state_.Config);
}

void ProjectCommands::KeepRecoveryCopy()
{
    // A build reads the project at every step; the page is read once it is done.
    if (state_.BuildRunning)
        return;
    // HasUnsavedChanges also collects the page, so state_ holds the current edits when they are
    // kept.
    if (HasUnsavedChanges())
        KeepUnsavedEdits(state_);
    else
        DropUnsavedEdits(state_);
}

void ProjectCommands::DropRecoveryCopy()
{
    DropUnsavedEdits(state_);
}

// Does not go through LoadProject, which would make the recovered edits the saved state.
bool ProjectCommands::OfferRecoveredEdits()
{
    std::optional<RecoveredEdits> edits = FindUnsavedEdits(state_);
    if (!edits)
        return false;
    char kept[32] = "";
    std::strftime(kept, sizeof kept, "%Y-%m-%d %H:%M", std::localtime(&edits->kept));
    const std::string appId = edits->project.GetValue("appid");
    const std::string project = appId.empty() ? state_.GetLangText("recovered_new_project") : appId;
    const std::string question = state_.GetLangText("recovered_edits") + " " + project + " (" + kept + ")\r\n" +
                                 state_.GetLangText("recovered_edits_open");
    if (!dialogs_.AskYesNo(state_.GetLangText("info_title"), question)) {
        DropUnsavedEdits(state_);
        return false;
    }
    // The edits stay unsaved: what they differ from is the project's file as it is on disk.
    state_.SavedProject.Clear();
    state_.Project = edits->project;
    // The path is looked up after Project is replaced, as OwnProjectPath works from state_. With
    // no application id or no file, SavedProject stays empty and the recovered content counts as
    // unsaved.
    if (HasApplicationId(state_.Project) && IsExistingFile(OwnProjectPath(state_)))
        state_.SavedProject.LoadFromFile(OwnProjectPath(state_), LegacyCodePageOf(state_.Config.GetValue("AppCharset")));
    mainPage_.FillFields();
    ShowProjectInfo();
    return true;
}
