#include "app/WindowBuildObserver.h"

#include "app/BuildSuccessMessage.h"
#include "dialogs/TFormProgress.h"
#include "foundation/AppState.h"
#include "foundation/FormPage.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Text.h"
#include "project/KeystorePasswords.h"
#include "project/ProjectFile.h"

void WindowBuildObserver::ToolStarting(const ToolCommand& command)
{
    progress_.ShowStep(command.step);
}

void WindowBuildObserver::WaitFor(RunningTool& tool)
{
    progress_.WaitFor(tool);
}

bool WindowBuildObserver::CancelRequested() const
{
    return progress_.CancelRequested();
}

void WindowBuildObserver::RunWork(const std::function<void()>& work)
{
    progress_.RunWork(work);
}

void WindowBuildObserver::Progress(const std::string& text)
{
    ShowMessage(EscapeHtml(text));
}

std::optional<std::string> WindowBuildObserver::AskPassword(const std::string& prompt)
{
    return window_.AskPassword(prompt);
}

void WindowBuildObserver::VersionCodeRaised(const std::string& versionCode)
{
    state_.Project.SetValue("versioncode", versionCode);
    SaveProject(state_);
}

// Kept in config.ini, which is then readable by its owner only: as the folder's password, or as
// the application's own when the folder's opens another application's key.
void WindowBuildObserver::PasswordAccepted(const std::string& password)
{
    state_.Config.SetValue(KeystorePasswordKeyFor(state_.Config, state_.Project.GetValue("appid"), password), password);
    state_.SaveConfig();
}

void WindowBuildObserver::ShowMessage(const std::string& html)
{
    messageShown_ = true;
    mainPage_.SetElementHtml("buildmsg", html);
    // The page shows it before the build goes on.
    window_.ProcessEvents();
}

void WindowBuildObserver::Show(const BuildOutcome& outcome)
{
    if (outcome.Succeeded()) {
        const std::string bookFolder = outcome.package.substr(0, outcome.package.find_last_of('/'));
        return ShowMessage(BuildSuccessMessage(outcome, KeptBuilds(bookFolder, state_.Project.GetValue("appid")), state_));
    }
    if (outcome.cause == BuildCause::Cancelled)
        return ShowMessage(state_.GetLangText("build_cancelled"));
    window_.ShowFailure(outcome.message, outcome.toolWords);
    // A build that had begun leaves no stale progress behind its failure.
    if (messageShown_)
        ShowMessage("");
}
