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
    // The main page has loaded: it shows the project, and what it adds of its own (its default
    // boxes) is no change of the user's.
    void MainPageShown();
    // After the book service's window: the page shows what the exchange put into the project.
    void ShowExchangedProject();
    // Before the project is replaced or the window closes: false when the user keeps it open
    // (Cancel, or a Save that could not save).
    bool ConfirmUnsavedChanges();
    void Open();
    // Opens the project file at `path` as Open would once it is chosen (a file the desktop opens).
    void OpenFile(const std::string& path);
    // At start, when the user asked for it (ReopenLastProject=1): the project last opened or saved.
    void ReopenLastProject();
    void Save();
    // Writes the project, as the page shows it, to a file the user chooses too.
    void SaveAs();
    void OpenRecent(const std::string& path);
    void New();
    // Keeps the page's unsaved edits where the next start finds them, or forgets the kept ones when
    // there are none; the window calls it now and then, and when it must end without asking.
    void KeepRecoveryCopy();
    // At start: edits that a window kept before it was ended are offered back (Yes: true) or dropped.
    bool OfferRecoveredEdits();
    // The window closes with nothing to keep: saved, or discarded by the user.
    void DropRecoveryCopy();
    // The recent entry's caption; empty when the entry is hidden.
    std::vector<std::string> RecentEntries() const;

private:
    // Commands that replace the project wait for a running build, which reads it at every step.
    bool RefusedDuringBuild();
    void LoadProject(const std::string& path);
    bool HasUnsavedChanges();

    AppState& state_;
    MainWindowServices& window_;
    DialogPort& dialogs_;
    FormPage& mainPage_;
    ProjectWindow& projectWindow_;
};
