#pragma once

#include <string>
#include <vector>

struct AppState;
class DialogPort;
class FormPage;
class MainWindowServices;

// What the project commands change in the main window beside its page.
class ProjectWindow {
public:
    virtual ~ProjectWindow() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    // Loads the main page afresh, so every field shows its default.
    virtual void ReloadMainPage() = 0;
};

// The Project menu: Open, Save, the recent entry and New, and the project summary.
class ProjectCommands {
public:
    ProjectCommands(AppState& state, MainWindowServices& window, DialogPort& dialogs, FormPage& mainPage,
                    ProjectWindow& projectWindow);

    void ShowProjectInfo();
    void Open();
    void Save();
    void OpenRecent(const std::string& path);
    void New();
    // The recent entry's caption; empty when the entry is hidden.
    std::vector<std::string> RecentEntries() const;

private:
    // Commands that replace the project wait for a running build, which reads it at every step.
    bool RefusedDuringBuild();
    void LoadProject(const std::string& path);

    AppState& state_;
    MainWindowServices& window_;
    DialogPort& dialogs_;
    FormPage& mainPage_;
    ProjectWindow& projectWindow_;
};
