/*
 * Runs a request's program to its end, cancelling it once the deadline passes or a stop is asked
 * for, and puts the way it ended into words for the log.
 */
#include "ProcessRunner.h"

#include "toolrun/ToolProcess.h"

#include <cstring>

namespace {
constexpr int kPollMs = 100;
}

ToolResult RunProcess(const ProcessRequest& request, std::stop_token stop)
{
    // Without argv[0] there is nothing to start, and begin() + 1 below would step past the end of
    // an empty vector.
    if (request.argv.empty())
        return {};
    ToolProcess process;
    const std::vector<std::string> arguments(request.argv.begin() + 1, request.argv.end());
    if (!process.Start(request.argv[0], arguments, request.environmentAdditions))
        return process.Result();
    const auto deadline = std::chrono::steady_clock::now() + request.timeLimit;
    // Cancel does not leave the loop: polling goes on until the process is reported ended, so
    // Result describes a finished run.
    while (!process.Poll(kPollMs)) {
        // Its whole group goes, so that a time-out ends the program's children too (javac's JVM).
        if (std::chrono::steady_clock::now() >= deadline || stop.stop_requested())
            process.Cancel();
    }
    return process.Result();
}

std::string DescribeFailedRun(const ToolResult& result, std::chrono::seconds timeLimit)
{
    switch (result.end) {
    case ToolEnd::Exited: return "exit code " + std::to_string(result.exitCode);
    case ToolEnd::Signalled: return "killed by signal " + std::to_string(result.signal);
    case ToolEnd::NotStarted: return std::string("could not start: ") + std::strerror(result.startError);
    case ToolEnd::Cancelled: return "no result within " + std::to_string(timeLimit.count()) + " s";
    case ToolEnd::Lost: return "lost";
    }
    return "";
}
