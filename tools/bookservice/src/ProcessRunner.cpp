#include "ProcessRunner.h"

#include "toolrun/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t kOutputCap = 64 * 1024;

// The exit code, or -1 when the program had to be killed at the deadline or died by a signal.
int WaitForExit(pid_t pid, std::chrono::steady_clock::time_point deadline)
{
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        usleep(10'000);
    }
}

}

ProcessResult RunProcess(const ProcessRequest& request)
{
    ProcessResult result;
    int pipeEnds[2];
    if (request.argv.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so that a time-out ends the program's children too (javac's JVM).
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<std::string> arguments = request.argv;
    std::vector<std::string> environment = ChildEnvironment(request.environmentAdditions);
    pid_t pid = 0;
    const int spawnError = posix_spawn(&pid, arguments[0].c_str(), &actions, &attributes,
                                       PointersTo(arguments).data(), PointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeEnds[1]);
    if (spawnError != 0) {
        close(pipeEnds[0]);
        result.output = "cannot start " + arguments[0] + ": " + std::strerror(spawnError);
        return result;
    }
    result.started = true;

    const auto deadline = std::chrono::steady_clock::now() + request.timeLimit;
    pollfd reader{pipeEnds[0], POLLIN, 0};
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(-pid, SIGKILL);
            break;
        }
        const int ready = poll(&reader, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        if (result.output.size() < kOutputCap)
            result.output.append(buffer, std::min<std::size_t>(count, kOutputCap - result.output.size()));
    }
    close(pipeEnds[0]);
    result.exitCode = WaitForExit(pid, deadline);
    result.timedOut = result.timedOut || (result.exitCode < 0 && std::chrono::steady_clock::now() >= deadline);
    return result;
}
