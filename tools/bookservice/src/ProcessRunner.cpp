#include "ProcessRunner.h"

#include "toolrun/ToolProcess.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kPollMs = 100;
}

ToolResult RunProcess(const ProcessRequest& request)
{
    return RunProcesses({request}).front();
}

std::vector<ToolResult> RunProcesses(const std::vector<ProcessRequest>& requests)
{
    std::vector<ToolProcess> processes(requests.size());
    std::vector<bool> running(requests.size(), false);
    for (std::size_t n = 0; n < requests.size(); ++n) {
        const ProcessRequest& request = requests[n];
        if (request.argv.empty())
            continue;
        const std::vector<std::string> arguments(request.argv.begin() + 1, request.argv.end());
        running[n] = processes[n].Start(request.argv[0], arguments, request.environmentAdditions);
    }
    const auto started = std::chrono::steady_clock::now();
    const int pollMs = kPollMs / static_cast<int>(std::max<std::size_t>(1, requests.size()));
    while (std::find(running.begin(), running.end(), true) != running.end()) {
        for (std::size_t n = 0; n < requests.size(); ++n) {
            if (!running[n])
                continue;
            running[n] = !processes[n].Poll(pollMs);
            // Its whole group goes, so that a time-out ends the program's children too (javac's JVM).
            if (running[n] && std::chrono::steady_clock::now() >= started + requests[n].timeLimit)
                processes[n].Cancel();
        }
    }
    std::vector<ToolResult> results;
    for (const ToolProcess& process : processes)
        results.push_back(process.Result());
    return results;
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
