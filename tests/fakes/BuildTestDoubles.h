#pragma once

#include "TempDir.h"
#include "foundation/FormPage.h"
#include "project/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/MainWindowServices.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Records what the build shows; ProcessEvents can run a callback, as a real message loop could.
class RecordingWindow : public MainWindowServices {
public:
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    void ShowFailure(const std::string& text, const std::string& details) override
    {
        infos.push_back(text);
        failureDetails.push_back(details);
    }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    std::optional<std::string> AskPassword(const std::string& prompt) override
    {
        passwordPrompts.push_back(prompt);
        if (passwordAnswers.empty())
            return std::nullopt;
        std::string answer = passwordAnswers.front();
        passwordAnswers.erase(passwordAnswers.begin());
        return answer;
    }
    void ProcessEvents() override
    {
        if (onProcessEvents)
            onProcessEvents();
    }

    std::vector<std::string> infos;
    std::vector<std::string> failureDetails;
    std::vector<std::string> passwordPrompts;
    std::vector<std::string> passwordAnswers;
    std::vector<std::string> statuses;
    std::function<void()> onProcessEvents;
};

// The main page: its fields reach the project on collection, its buildmsg element keeps a history.
class RecordingMainPage : public FormPage {
public:
    explicit RecordingMainPage(AppState& state) : state_(state) {}

    void CollectFields() override
    {
        for (const auto& [id, value] : fields)
            state_.Project.SetValue(id, value);
        SaveProject(state_);
    }
    void FillFields() override {}
    std::string GetFieldValue(const std::string& id) override { return fields[id]; }
    void SetElementHtml(const std::string& id, const std::string& html) override
    {
        if (id == "buildmsg")
            buildMessages.push_back(html);
    }

    std::string CurrentBuildMessage() const { return buildMessages.empty() ? std::string() : buildMessages.back(); }

    std::map<std::string, std::string> fields;
    std::vector<std::string> buildMessages;

private:
    AppState& state_;
};

// Every language text reads "<key>", so messages show which texts they were composed of.
inline void FillLanguageTable(AppState& state)
{
    for (const char* key : {"error", "no_book_id", "run_step_2", "project_file_dir", "run_step_3", "no_book_file",
                            "start_building", "reading", "start_creating", "signing", "create_apk_success",
                            "create_resource_fail", "create_dex_fail", "create_apk_fail", "sign_fail",
                            "zipalign_fail", "run_env_problem", "create_book_fail", "no_icon_image_file",
                            "no_bg_image_file", "no_cover_image_file", "no_jdk_home", "no_keystore_password",
                            "build_in_progress", "build_cancelled", "book_file_not_packed", "verify_fail",
                            "cause_wrong_password", "cause_bad_image", "cause_read_only", "field_bookicon_m", "field_bookicon_h",
                            "field_bookcover", "field_bookbg", "image_not_picture", "image_too_large",
                            "ask_keystore_password", "wrong_keystore_password"})
        state.LangTable.SetValue(key, std::string(" <") + key + ">\t");
}
