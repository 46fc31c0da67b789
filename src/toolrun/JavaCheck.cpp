#include "toolrun/JavaCheck.h"

#include "toolrun/ToolProcess.h"

#include <chrono>

namespace {
// A JVM answers in well under a second; a machine under load may take a few.
constexpr auto kLongestAnswer = std::chrono::seconds(20);
constexpr int kPollMs = 50;
}

bool JavaAnswers(const std::string& jdkFolder)
{
    if (jdkFolder.empty())
        return false;
    ToolProcess java;
    if (!java.Start(jdkFolder + "/bin/java", {"-version"}, {}))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + kLongestAnswer;
    while (!java.Poll(kPollMs)) {
        if (std::chrono::steady_clock::now() > deadline) {
            java.Cancel();
            return false;
        }
    }
    const ToolResult& result = java.Result();
    return result.end == ToolEnd::Exited && result.exitCode == 0 && result.output.find("version") != std::string::npos;
}
