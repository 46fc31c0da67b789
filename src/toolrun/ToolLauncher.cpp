#include "toolrun/ToolLauncher.h"

#include "toolrun/ToolHost.h"
#include "toolrun/ToolLocale.h"
#include "foundation/FileTests.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {
// A host that is not ready by then is not going to be; its steps run as processes of their own.
constexpr auto kLongestHostStart = std::chrono::seconds(30);
constexpr int kBlockingPollMs = 100;

std::vector<std::string> ToolEnvironment(const std::vector<std::string>& additions)
{
    std::vector<std::string> environment = Utf8LocaleForTools();
    environment.insert(environment.end(), additions.begin(), additions.end());
    return environment;
}

std::string TailOf(std::string text)
{
    if (text.size() > ToolProcess::kOutputTail)
        text.erase(0, text.size() - ToolProcess::kOutputTail);
    return text;
}

// One Java step in the tool host; it turns into a process of its own when the host cannot take it.
class HostedStep : public RunningTool {
public:
    // `giveUpHost(false)`: the host is ended but a later build may start another; true: none will serve.
    HostedStep(std::shared_ptr<ToolHost> host, ToolCommand command, std::function<void(bool)> giveUpHost)
        : host_(std::move(host)), command_(std::move(command)), giveUpHost_(std::move(giveUpHost)),
          startDeadline_(std::chrono::steady_clock::now() + kLongestHostStart)
    {
    }

    bool Poll(int timeoutMs) override
    {
        if (separate_)
            return separate_->Poll(timeoutMs);
        if (done_)
            return true;
        host_->Poll(timeoutMs);
        if (!sent_) {
            if (host_->Ready())
                sent_ = host_->Send(command_);
            if (!sent_ && (host_->Gone() || std::chrono::steady_clock::now() > startDeadline_)) {
                giveUpHost_(true);
                RunSeparately();
            }
            return separate_ && separate_->Poll(0);
        }
        if (std::optional<HostReply> reply = host_->TakeReply()) {
            if (reply->kind == HostReply::Kind::Cannot) {
                RunSeparately();
                return separate_->Poll(0);
            }
            result_.end = ToolEnd::Exited;
            result_.exitCode = reply->exitCode;
            result_.output = TailOf(std::move(reply->text));
            done_ = true;
        } else if (host_->Gone()) {
            // The host died under the step: what the JVM said is all there is to tell, and it is no success.
            result_.end = ToolEnd::Lost;
            result_.output = host_->Complaints();
            giveUpHost_(true);
            done_ = true;
        }
        return done_;
    }

    void Cancel() override
    {
        if (separate_)
            return separate_->Cancel();
        if (done_)
            return;
        host_->Kill();
        giveUpHost_(false);
        result_.end = ToolEnd::Cancelled;
        done_ = true;
    }

    const ToolResult& Result() const override { return separate_ ? separate_->Result() : result_; }
    int WakeFd() const override { return separate_ ? separate_->WakeFd() : host_->WakeFd(); }
    bool RanInHost() const { return !separate_; }

private:
    void RunSeparately() { separate_ = StartToolProcess(command_); }

    std::shared_ptr<ToolHost> host_;
    ToolCommand command_;
    std::function<void(bool)> giveUpHost_;
    std::chrono::steady_clock::time_point startDeadline_;
    std::unique_ptr<RunningTool> separate_;
    ToolResult result_;
    bool sent_ = false;
    bool done_ = false;
};

// Notes how long each step took, for the benchmarks.
class TimedStep : public RunningTool {
public:
    TimedStep(std::unique_ptr<RunningTool> tool, std::string logPath, const ToolCommand& command)
        : tool_(std::move(tool)), logPath_(std::move(logPath)), step_(command.step),
          program_(std::filesystem::path(command.program).filename().string()), start_(std::chrono::steady_clock::now())
    {
    }

    bool Poll(int timeoutMs) override
    {
        const bool ended = tool_->Poll(timeoutMs);
        if (ended && !logged_) {
            logged_ = true;
            const auto took = std::chrono::steady_clock::now() - start_;
            const auto* hosted = dynamic_cast<const HostedStep*>(tool_.get());
            std::ofstream(logPath_, std::ios::app)
                << std::chrono::duration_cast<std::chrono::microseconds>(took).count() << " " << BuildStepKey(step_) << " "
                << (hosted && hosted->RanInHost() ? "hosted" : program_) << "\n";
        }
        return ended;
    }
    void Cancel() override { tool_->Cancel(); }
    const ToolResult& Result() const override { return tool_->Result(); }
    int WakeFd() const override { return tool_->WakeFd(); }

private:
    std::unique_ptr<RunningTool> tool_;
    std::string logPath_;
    BuildStep step_;
    std::string program_;
    std::chrono::steady_clock::time_point start_;
    bool logged_ = false;
};
}

std::unique_ptr<RunningTool> StartToolProcess(const ToolCommand& command)
{
    auto tool = std::make_unique<ToolProcess>();
    tool->Start(command.program, command.arguments, ToolEnvironment(command.environment));
    return tool;
}

ToolLauncher::ToolLauncher()
{
    const char* off = std::getenv("FOLVANE_TOOL_HOST");
    hostUnusable_ = off && std::string(off) == "0";
    if (const char* path = std::getenv("FOLVANE_STEP_TIMES"))
        stepTimesPath_ = path;
}

ToolLauncher::~ToolLauncher() = default;

bool ToolLauncher::WouldHost(const ToolCommand& command) const
{
    return !hostUnusable_ && !command.hostJar.empty() && IsExistingFile(command.hostJar);
}

std::shared_ptr<ToolHost> ToolLauncher::HostFor(const ToolCommand& command)
{
    if (!WouldHost(command))
        return nullptr;
    // A host serves the JDK and host jar it was started with; another build's gets a host of its own.
    if (host_ && (hostProgram_ != command.program || hostJar_ != command.hostJar))
        host_.reset();
    if (!host_ || host_->Gone()) {
        host_ = std::make_shared<ToolHost>();
        hostProgram_ = command.program;
        hostJar_ = command.hostJar;
        // In the host every step runs in the one JVM: dx must not start a JVM of its own.
        if (!host_->Start(command.program, command.hostJar, ToolEnvironment({"DX_IN_PROCESS=1"}))) {
            host_.reset();
            hostUnusable_ = true;
        }
    }
    return host_;
}

std::unique_ptr<RunningTool> ToolLauncher::Start(const ToolCommand& command)
{
    std::unique_ptr<RunningTool> tool;
    if (std::shared_ptr<ToolHost> host = HostFor(command))
        tool = std::make_unique<HostedStep>(host, command, [this](bool unusable) {
            hostUnusable_ = hostUnusable_ || unusable;
            host_.reset();
        });
    else
        tool = StartToolProcess(command);
    if (!stepTimesPath_.empty())
        tool = std::make_unique<TimedStep>(std::move(tool), stepTimesPath_, command);
    return tool;
}

ToolResult RunToolToEnd(ToolLauncher& launcher, const ToolCommand& command)
{
    std::unique_ptr<RunningTool> tool = launcher.Start(command);
    while (!tool->Poll(kBlockingPollMs)) {
    }
    return tool->Result();
}
