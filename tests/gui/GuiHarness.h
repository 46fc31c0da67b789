#pragma once

#include "foundation/DialogPort.h"
#include "app/TFormMain.h"

#include "TempDir.h"

#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Answers the program's dialogs the way a user would, and remembers what they showed.
class FakeDialogs : public DialogPort {
public:
    struct Box { std::string caption, text; };

    void Information(const std::string& caption, const std::string& text) override { infos.push_back({caption, text}); }
    void Error(const std::string& caption, const std::string& text) override { errors.push_back({caption, text}); }
    std::optional<std::string> OpenFile(const OpenFileRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialFolder) override;
    std::optional<std::string> SaveFile(const std::string& title, const std::string& suggestedPath) override;
    std::optional<std::string> Password(const std::string&, const std::string& prompt) override
    {
        passwordPrompts.push_back(prompt);
        if (passwordAnswers.empty())
            return std::nullopt;
        auto answer = passwordAnswers.front();
        passwordAnswers.pop_front();
        return answer;
    }

    bool AskYesNo(const std::string&, const std::string& text) override
    {
        questions.push_back(text);
        return yes;
    }
    UnsavedChoice AskUnsavedChanges(const std::string&, const std::string& text) override
    {
        unsavedQuestions.push_back(text);
        return unsavedAnswer;
    }

    std::vector<Box> infos;
    std::vector<Box> errors;
    std::vector<std::string> unsavedQuestions;
    std::vector<std::string> questions;
    bool yes = false;
    UnsavedChoice unsavedAnswer = UnsavedChoice::Discard;  // a test's window closes without keeping edits
    std::vector<OpenFileRequest> openRequests;
    std::vector<std::string> saveSuggestions;
    std::vector<std::string> folderStarts;
    std::deque<std::optional<std::string>> openAnswers;     // nullopt: the user cancels
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<std::string> passwordPrompts;
    std::deque<std::optional<std::string>> passwordAnswers;
};

// Processes events until `done` holds or the time runs out; returns whether it held.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 20000);

// Runs a script in the page's own world and returns its answer (what a user's actions would do).
QVariant RunInPage(TMyWebBrowser& browser, const QString& script);

// A temporary application folder with the installed pages and tables, and a main window on it.
class GuiApp {
public:
    // `prepare` runs on the folder before the window starts (config.ini, error.log, ...).
    explicit GuiApp(const std::function<void(const std::filesystem::path&)>& prepare = {});
    ~GuiApp();

    TFormMain& Form() { return *form_; }
    TMyWebBrowser& Main() { return form_->MainBrowser(); }
    const std::filesystem::path& Dir() const { return dir_.path(); }
    std::string AppDir() const { return dir_.dir(); }
    FakeDialogs dialogs;

    // Waits until the main page has completed loading (its JDK check has run) at least `count` times.
    bool WaitForMainPage(int count = 1);
    int MainPageLoads() const { return mainPageLoads_; }
    // Sets a field as typing would, by id; a box is checked or unchecked.
    void Type(const std::string& id, const std::string& value);
    void Check(const std::string& id, bool checked);
    std::string FieldValue(const std::string& id);
    bool Checked(const std::string& id);
    std::string ElementHtml(const std::string& id);
    // Follows the page's link whose href is `href`, as a click would.
    void Click(const std::string& href);

private:
    TempDir dir_;
    std::unique_ptr<TFormMain> form_;
    int mainPageLoads_ = 0;
};

// Copies the installed pages and language tables into `appDir` + "lang".
void InstallPages(const std::filesystem::path& appDir);

// Points the installed main pages at a book service on another port, as a user would edit them.
void UseService(const std::filesystem::path& appDir, int port);

class TFormBrowser;
// True when the popup window shows and has handled the completion of a page whose URL holds `part`.
bool Loaded(TFormBrowser* window, const char* part);
void ClickIn(TMyWebBrowser& browser, const char* id);
std::string ValueIn(TMyWebBrowser& browser, const char* id);
// Closes every open popup window (a test that ran out of time must not hang in their loops).
void CloseAll(GuiApp& app);
