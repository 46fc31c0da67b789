#pragma once

#include "apkbuild/BuildObserver.h"
#include "apkbuild/BuildOutcome.h"

struct AppState;
class FormPage;
class MainWindowServices;
class TFormProgress;

// The window's side of a build: the progress window names the steps and waits for the tools while
// the window keeps painting, the main page's build message shows what the build does, boxes ask
// for the password, and the window's project and configuration keep what the build changed.
class WindowBuildObserver : public BuildObserver {
public:
    WindowBuildObserver(AppState& state, MainWindowServices& window, FormPage& mainPage, TFormProgress& progress)
        : state_(state), window_(window), mainPage_(mainPage), progress_(progress)
    {
    }

    void ToolStarting(const ToolCommand& command) override;
    void WaitFor(RunningTool& tool) override;
    bool CancelRequested() const override;
    void RunWork(const std::function<void()>& work) override;
    void Progress(const std::string& text) override;
    std::optional<std::string> AskPassword(const std::string& prompt) override;
    void VersionCodeRaised(const std::string& versionCode) override;
    void PasswordAccepted(const std::string& password) override;

    // The outcome in the page's build message and, for a failure, in a box with the tool's words.
    void Show(const BuildOutcome& outcome);

private:
    void ShowMessage(const std::string& html);

    AppState& state_;
    MainWindowServices& window_;
    FormPage& mainPage_;
    TFormProgress& progress_;
    bool messageShown_ = false;
};
