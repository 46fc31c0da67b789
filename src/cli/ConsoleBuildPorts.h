#pragma once

#include "apkbuild/BuildObserver.h"
#include "apkbuild/BuildOutcome.h"
#include "cli/BuildResultLine.h"
#include "foundation/AppState.h"

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

// The progress lines of one project's build without a window: every line is led by the book's
// name and the seconds since its build began ("[quirelsample 12.3 s] 签名").
class ProgressLines {
public:
    ProgressLines(std::ostream& out, std::string book);
    void SetBook(std::string book) { book_ = std::move(book); }
    // Each line of `text` (broken at CR, LF or CR LF) on a line of its own; blank lines are left out.
    void Print(const std::string& text, const std::string& indent = "");
    double Seconds() const;

private:
    std::ostream& out_;
    std::string book_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A build without a window: each step and what the build does become progress lines, tools are
// waited for blocking (a termination signal cancels the build), nobody is asked for a password (the
// hint tells where it is read from), and a raised version code goes to `keepVersionCode`.
class ConsoleBuildObserver : public BuildObserver {
public:
    ConsoleBuildObserver(ProgressLines& lines, const AppState& state,
                         std::function<void(const std::string&)> keepVersionCode)
        : lines_(lines), state_(state), keepVersionCode_(std::move(keepVersionCode))
    {
    }

    void ToolStarting(const ToolCommand& command) override;
    void WaitFor(RunningTool& tool) override;
    bool CancelRequested() const override;
    void Progress(const std::string& text) override { lines_.Print(text); }
    std::optional<std::string> AskPassword(const std::string& prompt) override;
    void VersionCodeRaised(const std::string& versionCode) override { keepVersionCode_(versionCode); }
    void PasswordAccepted(const std::string&) override {}

    // A failure's message, with the tool's own words indented below it; for a success, the line
    // that names the package where it ends up (`package`), and the warnings.
    void Show(const BuildOutcome& outcome, const std::string& package = {});
    // Each warning on a line of its own.
    void ShowWarnings(const std::vector<BuildWarning>& warnings);

private:
    ProgressLines& lines_;
    const AppState& state_;
    std::function<void(const std::string&)> keepVersionCode_;
    std::optional<BuildStep> lastStep_;
};

// The warnings as the command line reports them, in the interface language.
std::vector<ReportedWarning> ReportedWarnings(const std::vector<BuildWarning>& warnings, const AppState& state);

// The text that a browser shows for the build messages' markup: tags dropped, <br> a line break,
// the character references that escaping writes read back.
std::string PlainTextOfHtml(const std::string& html);
