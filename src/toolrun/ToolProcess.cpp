#include "toolrun/ToolProcess.h"

#include "toolrun/ChildProcess.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr auto kGraceBeforeKill = std::chrono::milliseconds(1500);

// The process groups of running tools, readable from a signal handler.
constexpr int kMostRunningTools = 8;
std::atomic<pid_t> runningGroups[kMostRunningTools];

void RememberGroup(pid_t group)
{
    for (auto& slot : runningGroups) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, group))
            return;
    }
}

void ForgetGroup(pid_t group)
{
    for (auto& slot : runningGroups) {
        pid_t expected = group;
        slot.compare_exchange_strong(expected, 0);
    }
}

// The child's side between fork and exec: only calls that are safe after a fork in a threaded
// program. A failure before exec sends its errno through `errorFd` (closed on exec otherwise).
[[noreturn]] void BecomeTool(const char* program, char* const* argv, char* const* envp, int outputFd,
                             int conversationFd, int errorFd, pid_t parent)
{
    const auto fail = [errorFd](int error) {
        [[maybe_unused]] const ssize_t written = ::write(errorFd, &error, sizeof error);
        ::_exit(127);
    };
    ::setpgid(0, 0);
    // The tool dies with this program: a killed build leaves no tool writing into its folders.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        fail(errno);
    if (::getppid() != parent)
        ::_exit(127);  // the program died before the signal was armed
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
        ::sigaction(signal, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Without a conversation, standard input is /dev/null and output and errors share one pipe.
    int input = conversationFd;
    if (input < 0 && (input = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) < 0)
        fail(errno);
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(conversationFd >= 0 ? conversationFd : outputFd, STDOUT_FILENO) < 0 ||
        ::dup2(outputFd, STDERR_FILENO) < 0)
        fail(errno);
    // The child inherits no other descriptor of this program (the error pipe closes on exec).
    const int keep = errorFd;
    if (keep > STDERR_FILENO + 1)
        ::close_range(STDERR_FILENO + 1, static_cast<unsigned>(keep - 1), 0);
    ::close_range(static_cast<unsigned>(keep + 1), ~0U, 0);
    ::execve(program, argv, envp);
    fail(errno);
}
}

ToolProcess::~ToolProcess()
{
    if (Running())
        Cancel();
    if (outputFd_ >= 0)
        ::close(outputFd_);
}

bool ToolProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environmentAdditions)
{
    return Spawn(program, arguments, environmentAdditions, -1);
}

bool ToolProcess::StartConversing(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& environmentAdditions, int& channel)
{
    // A socket rather than pipes: writing to a host that died fails with EPIPE instead of a signal.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        NotStarted(errno);
        return false;
    }
    const bool started = Spawn(program, arguments, environmentAdditions, ends[1]);
    ::close(ends[1]);
    if (!started) {
        ::close(ends[0]);
        return false;
    }
    channel = ends[0];
    return true;
}

bool ToolProcess::Spawn(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environmentAdditions, int conversationFd)
{
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = ChildEnvironment(environmentAdditions);
    std::vector<char*> argv = PointersTo(argumentTexts);
    std::vector<char*> envp = PointersTo(environmentTexts);

    int outputPipe[2];
    int errorPipe[2];
    if (::pipe2(outputPipe, O_CLOEXEC) != 0) {
        NotStarted(errno);
        return false;
    }
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        NotStarted(errno);
        ::close(outputPipe[0]);
        ::close(outputPipe[1]);
        return false;
    }
    const pid_t parent = ::getpid();
    child_ = ::fork();
    if (child_ == 0)
        BecomeTool(program.c_str(), argv.data(), envp.data(), outputPipe[1], conversationFd, errorPipe[1], parent);
    const int forkError = errno;
    ::close(outputPipe[1]);
    ::close(errorPipe[1]);
    int execError = 0;
    ssize_t got = 0;
    if (child_ > 0) {
        // Closed by a successful exec: nothing to read. Otherwise the child says why it could not start.
        while ((got = ::read(errorPipe[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
        }
    }
    ::close(errorPipe[0]);
    if (child_ < 0 || got == static_cast<ssize_t>(sizeof execError)) {
        if (child_ > 0)
            ::waitpid(child_, nullptr, 0);
        ::close(outputPipe[0]);
        NotStarted(child_ < 0 ? forkError : execError);
        child_ = 0;
        return false;
    }
    // Set from both sides, so that ending the group never misses a child that has not run yet.
    ::setpgid(child_, child_);
    outputFd_ = outputPipe[0];
    ::fcntl(outputFd_, F_SETFL, ::fcntl(outputFd_, F_GETFL) | O_NONBLOCK);
    RememberGroup(child_);
    return true;
}

void ToolProcess::NotStarted(int error)
{
    result_.end = ToolEnd::NotStarted;
    result_.startError = error;
}

void ToolProcess::ReadAvailableOutput()
{
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(outputFd_, buffer, sizeof buffer);
        if (count > 0) {
            result_.output.append(buffer, static_cast<std::size_t>(count));
            if (result_.output.size() > kOutputTail)
                result_.output.erase(0, result_.output.size() - kOutputTail);
            continue;
        }
        if (count == 0) {
            ::close(outputFd_);
            outputFd_ = -1;
        }
        if (count < 0 && errno == EINTR)
            continue;
        return;
    }
}

void ToolProcess::Reap(int status)
{
    ForgetGroup(child_);
    child_ = 0;
    if (WIFEXITED(status)) {
        result_.end = ToolEnd::Exited;
        result_.exitCode = WEXITSTATUS(status);
    } else {
        result_.end = ToolEnd::Signalled;
        result_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
}

bool ToolProcess::Poll(int timeoutMs)
{
    if (outputFd_ >= 0) {
        pollfd watched{outputFd_, POLLIN, 0};
        if (::poll(&watched, 1, timeoutMs) > 0)
            ReadAvailableOutput();
    } else if (child_ > 0 && timeoutMs > 0) {
        // The tool closed its output but goes on: nothing to watch but its end.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    }
    if (child_ > 0) {
        int status = 0;
        const pid_t ended = ::waitpid(child_, &status, WNOHANG);
        if (ended == child_)
            Reap(status);
        else if (ended < 0 && errno != EINTR) {
            ForgetGroup(child_);
            child_ = 0;
            result_.end = ToolEnd::Lost;
        }
    }
    // A grandchild may keep the pipe open after the tool ended; what it writes later is not the tool's.
    if (child_ == 0 && outputFd_ >= 0) {
        ReadAvailableOutput();
        if (outputFd_ >= 0) {
            ::close(outputFd_);
            outputFd_ = -1;
        }
    }
    return child_ == 0;
}

void ToolProcess::Cancel()
{
    if (child_ <= 0)
        return;
    ::kill(-child_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kGraceBeforeKill;
    int status = 0;
    while (::waitpid(child_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-child_, SIGKILL);
            ::waitpid(child_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Whatever the tool started in its group goes with it.
    ::kill(-child_, SIGKILL);
    Reap(status);
    result_ = ToolResult{ToolEnd::Cancelled, 0, 0, 0, std::move(result_.output)};
}

void EndRunningToolsNow()
{
    for (auto& slot : runningGroups) {
        const pid_t group = slot.load();
        if (group > 0)
            ::kill(-group, SIGKILL);
    }
}
