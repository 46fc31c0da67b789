/*
 * Stands in for the user and the window when a build runs in a test. The build calls the observer,
 * which appends what it hears to public vectors and takes its answers from fields that the test
 * filled beforehand. FillLanguageTable completes the setup with recognisable texts for the
 * messages that a build composes.
 */
#pragma once

#include "TempDir.h"
#include "apkbuild/BuildObserver.h"
#include "foundation/AppState.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Records what a build reports and answers as a test asks: the passwords to type, a hook before
// each tool, and a step at whose tool's start the user cancels.
class RecordingBuildObserver : public BuildObserver {
public:
    void ToolStarting(const ToolCommand& command) override
    {
        // The hook runs before the cancel check, so it can still set cancelAtStep for the very
        // tool that is about to start.
        if (beforeTool)
            beforeTool(command);
        // The request stays set once it is made. A test that uses the same observer for another
        // build has to clear it first.
        if (cancelAtStep && *cancelAtStep == command.step)
            cancelRequested = true;
    }
    void WaitFor(RunningTool& tool) override
    {
        if (cancelRequested)
            tool.Cancel();
        // The loop also follows a Cancel, so WaitFor returns only when Poll reports the end of the
        // tool.
        while (!tool.Poll(50)) {
        }
    }
    bool CancelRequested() const override { return cancelRequested; }
    void Progress(const std::string& text) override { progress.push_back(text); }
    std::optional<std::string> AskPassword(const std::string& prompt) override
    {
        // The prompt is recorded before the answer is looked up, so an unanswered question is
        // counted too.
        passwordPrompts.push_back(prompt);
        if (passwordAnswers.empty())
            return std::nullopt;
        // Answers are used up from the front: with "bad" and "good" prepared, the first question
        // gets "bad", the second "good" and a third none.
        std::string answer = passwordAnswers.front();
        passwordAnswers.erase(passwordAnswers.begin());
        return answer;
    }
    void VersionCodeRaised(const std::string& versionCode) override { versionCodes.push_back(versionCode); }
    void PasswordAccepted(const std::string& password) override { acceptedPasswords.push_back(password); }

    std::vector<std::string> progress;
    std::vector<std::string> passwordPrompts;
    std::vector<std::string> passwordAnswers;
    std::vector<std::string> versionCodes;
    std::vector<std::string> acceptedPasswords;
    std::function<void(const ToolCommand&)> beforeTool;
    // Unset means that no step cancels. The comparison is made at the start of each tool, so a
    // step that runs no tool cannot trigger it.
    std::optional<BuildStep> cancelAtStep;
    bool cancelRequested = false;
};

// Every language text reads "<key>", so messages show which texts they were composed of.
inline void FillLanguageTable(AppState& state)
{
    // The stored texts have white space around the key: "error" becomes a space, then <error>,
    // then a tab. A message that shows the bare <error> therefore has been trimmed on its way. A
    // key that is missing from this list gets no text here, so a new message needs its key added.
    for (const char* key : {"error", "bad_version_code", "warning_book_left_out", "warning_book_encoding", "warning_sealed_differs", "warning_book_untitled", "no_book_id", "run_step_2", "project_file_dir", "run_step_3", "no_book_file",
                            "start_building", "reading", "start_creating", "signing", "create_apk_success",
                            "create_resource_fail", "create_dex_fail", "create_apk_fail", "sign_fail",
                            "zipalign_fail", "run_env_problem", "create_book_fail", "no_icon_image_file",
                            "no_bg_image_file", "no_cover_image_file", "no_jdk_home", "no_keystore_password",
                            "build_in_progress", "build_cancelled", "book_file_not_packed", "verify_fail",
                            "cause_wrong_password", "cause_bad_image", "cause_read_only", "field_bookicon", "field_bookicon_m", "field_bookicon_h",
                            "field_bookcover", "field_bookbg", "image_not_picture", "image_too_large",
                            "ask_keystore_password", "wrong_keystore_password", "not_a_jdk", "folder_full", "folder_read_only",
                            "book_is_folder", "book_not_file", "cause_killed", "cause_tool_lost", "cause_no_java",
                            "cause_tool_missing", "cause_disk_full", "small_icon_note", "image_is_folder", "image_not_file",
                            "cause_book_changed", "cause_book_index_unreadable"})
        state.LangTable.SetValue(key, std::string(" <") + key + ">\t");
}
