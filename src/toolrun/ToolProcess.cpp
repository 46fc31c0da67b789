#include "toolrun/ToolProcess.h"

#include "toolrun/ChildProcess.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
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

class SpawnSetup {
public:
    // Without a conversation, standard input is /dev/null and output and errors share one pipe.
    SpawnSetup(int outputFd, int conversationFd)
    {
        ::posix_spawn_file_actions_init(&actions_);
        if (conversationFd >= 0) {
            ::posix_spawn_file_actions_adddup2(&actions_, conversationFd, STDIN_FILENO);
            ::posix_spawn_file_actions_adddup2(&actions_, conversationFd, STDOUT_FILENO);
        } else {
            ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            ::posix_spawn_file_actions_adddup2(&actions_, outputFd, STDOUT_FILENO);
        }
        ::posix_spawn_file_actions_adddup2(&actions_, outputFd, STDERR_FILENO);
        // The child inherits no other descriptor of this program.
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        ::posix_spawnattr_init(&attributes_);
        ::posix_spawnattr_setpgroup(&attributes_, 0);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
            sigaddset(&defaults, signal);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnSetup()
    {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};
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
        result_.startError = errno;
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

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result_.startError = errno;
        return false;
    }
    int error = 0;
    {
        SpawnSetup setup(pipeFds[1], conversationFd);
        error = ::posix_spawn(&child_, program.c_str(), setup.actions(), setup.attributes(), argv.data(), envp.data());
    }
    ::close(pipeFds[1]);
    if (error != 0) {
        ::close(pipeFds[0]);
        child_ = 0;
        result_.startError = error;
        return false;
    }
    outputFd_ = pipeFds[0];
    ::fcntl(outputFd_, F_SETFL, ::fcntl(outputFd_, F_GETFL) | O_NONBLOCK);
    RememberGroup(child_);
    return true;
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
    result_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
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
        else if (ended < 0 && errno != EINTR)
            Reap(0xFF00);  // lost child: never a success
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
    result_.cancelled = true;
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
    result_.exitCode = 0;
}

void EndRunningToolsNow()
{
    for (auto& slot : runningGroups) {
        const pid_t group = slot.load();
        if (group > 0)
            ::kill(-group, SIGKILL);
    }
}
