/*
 * Stands in for the main window, the page and the dialogs, and notes calls in public members that
 * a test reads afterwards. The page shares an AppState with the code under test: collecting copies
 * its field map into the project, and filling copies project values back into the map. File and
 * folder dialogs take their answers from queues that a test fills beforehand, while the other
 * dialogs answer from a fixed value or a plain member.
 */
#pragma once

#include "foundation/DialogPort.h"
#include "htmlui/BrowserControl.h"
#include "project/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/MainWindowServices.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Records what toolkit-free modules show in the main window.
class FakeWindow : public MainWindowServices {
public:
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    void ShowStatus(const std::string& text) override { status = text; }
    void ProcessEvents() override { ++eventRounds; }

    std::vector<std::string> infos;
    std::string status;
    int eventRounds = 0;
};

// A page whose fields are a plain map; collection only collects, as the real control does.
class FakePage : public BrowserControl {
public:
    explicit FakePage(AppState& state) : state_(state) {}

    void CollectFields() override
    {
        ++collections;
        // Ids missing from the map leave the project's value alone, while an id with an empty
        // value is still written.
        for (const auto& [id, value] : fields)
            state_.Project.SetValue(id, value);
    }
    void FillFields() override
    {
        ++fills;
        // Refreshes just the ids already in the map, so a test must add a key before it can see
        // the project's value for it.
        for (auto& [id, value] : fields)
            value = state_.Project.GetValue(id);
    }
    // Looks before indexing, because operator[] would insert an empty entry for an unknown id and
    // the next CollectFields would write it into the project.
    std::string GetFieldValue(const std::string& id) override { return fields.count(id) ? fields[id] : std::string(); }
    void SetElementHtml(const std::string& id, const std::string& html) override { elements[id] = html; }
    void CloseHostWindow() override { ++closes; }
    bool InPopupWindow() const override { return inPopup; }
    void SetHostStatus(const std::string& text) override { statuses.push_back(text); }
    void Navigate(const std::string& url) override { navigations.push_back(url); }

    std::map<std::string, std::string> fields;
    std::map<std::string, std::string> elements;
    std::vector<std::string> statuses;
    std::vector<std::string> navigations;
    bool inPopup = false;
    int collections = 0;
    int fills = 0;
    int closes = 0;

private:
    // Held by reference, so the AppState must outlive the page.
    AppState& state_;
};

// Dialogs answered from queues; nullopt is a cancel.
class FakeDialogPort : public DialogPort {
public:
    void Information(const std::string&, const std::string& text) override { infos.push_back(text); }
    void Error(const std::string&, const std::string& text) override { errors.push_back(text); }
    std::optional<std::string> OpenFile(const OpenFileRequest& request) override
    {
        openRequests.push_back(request);
        return Next(openAnswers);
    }
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialFolder) override
    {
        folderTitles.push_back(title);
        folderStarts.push_back(initialFolder);
        return Next(folderAnswers);
    }
    // Accepts the suggestion as it is; an empty one still counts as an answer, not a cancel.
    std::optional<std::string> SaveFile(const std::string&, const std::string& suggested) override { return suggested; }
    std::optional<std::string> Password(const std::string&, const std::string&) override { return std::nullopt; }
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

    std::vector<std::string> infos, errors, folderTitles, folderStarts, unsavedQuestions, questions;
    bool yes = false;
    UnsavedChoice unsavedAnswer = UnsavedChoice::Discard;
    std::vector<OpenFileRequest> openRequests;
    std::deque<std::optional<std::string>> openAnswers, folderAnswers;

private:
    // An empty queue also means cancel, so a dialog the test did not plan for returns nullopt. The
    // front answer is copied before pop_front destroys it.
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
