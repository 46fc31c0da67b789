#include "cli/ConsoleBuildPorts.h"

#include "cli/BuildInterruption.h"
#include "foundation/Text.h"

#include <array>
#include <cstdio>
#include <utility>

ProgressLines::ProgressLines(std::ostream& out, std::string book) : out_(out), book_(std::move(book)) {}

double ProgressLines::Seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ProgressLines::Print(const std::string& text, const std::string& indent)
{
    std::array<char, 32> elapsed{};
    std::snprintf(elapsed.data(), elapsed.size(), "%.1f", Seconds());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!TrimControls(line).empty())
            out_ << '[' << book_ << ' ' << elapsed.data() << " s] " << indent << line << '\n';
        start = end + 1;
    }
    out_.flush();
}

void ConsoleBuildObserver::ToolStarting(const ToolCommand& command)
{
    if (command.step != lastStep_)
        lines_.Print(state_.GetLangText(BuildStepKey(command.step)));
    lastStep_ = command.step;
}

void ConsoleBuildObserver::WaitFor(RunningTool& tool)
{
    constexpr int kPollMs = 100;
    while (!tool.Poll(kPollMs)) {
        if (CancelRequested())
            tool.Cancel();
    }
}

bool ConsoleBuildObserver::CancelRequested() const
{
    return BuildInterruption::Signal() != 0;
}

// The prompt would promise to keep a typed password; the hint tells where it is read from instead.
std::optional<std::string> ConsoleBuildObserver::AskPassword(const std::string&)
{
    lines_.Print(state_.GetLangText("cli_password_hint"));
    return std::nullopt;
}

void ConsoleBuildObserver::Show(const BuildOutcome& outcome, const std::string& package)
{
    if (outcome.Succeeded()) {
        // A package with warnings is never plainly done.
        lines_.Print(PlainTextOfHtml(state_.GetLangText(outcome.warnings.empty() ? "create_apk_success" : "create_apk_warned")) + package);
        return ShowWarnings(outcome.warnings);
    }
    if (outcome.cause == BuildCause::Cancelled)
        return lines_.Print(state_.GetLangText("build_cancelled"));
    lines_.Print(outcome.message);
    lines_.Print(outcome.toolWords, "    ");
}

void ConsoleBuildObserver::ShowWarnings(const std::vector<BuildWarning>& warnings)
{
    for (const BuildWarning& warning : warnings)
        lines_.Print(WarningText(warning, state_), "  ");
}

std::vector<ReportedWarning> ReportedWarnings(const std::vector<BuildWarning>& warnings, const AppState& state)
{
    std::vector<ReportedWarning> reported;
    for (const BuildWarning& warning : warnings)
        reported.push_back({WarningKindName(warning.kind), warning.arguments, WarningText(warning, state)});
    return reported;
}

std::string PlainTextOfHtml(const std::string& html)
{
    static const std::array<std::pair<std::string_view, char>, 6> references{
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}}};
    std::string text;
    for (std::size_t at = 0; at < html.size();) {
        if (html[at] == '<') {
            const std::size_t end = html.find('>', at);
            if (end == std::string::npos)
                break;
            const std::string tag = html.substr(at + 1, end - at - 1);
            if (tag.size() >= 2 && EqualsNoCase(tag.substr(0, 2), "br"))
                text += '\n';
            at = end + 1;
            continue;
        }
        bool replaced = false;
        for (const auto& [reference, character] : references) {
            if (std::string_view(html).substr(at).starts_with(reference)) {
                text += character;
                at += reference.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += html[at++];
    }
    return text;
}
