/*
 * Checks a JDK folder by running its java with "-version" under a time limit. RememberedJavaCheck
 * puts a one-entry memory in front of that check, keyed by the folder and the identity of the java
 * file.
 */
#include "toolrun/JavaCheck.h"

#include "toolrun/ToolProcess.h"

#include <chrono>
#include <sys/stat.h>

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
    // A zero exit code alone is not enough; the output must also contain "version".
    return result.end == ToolEnd::Exited && result.exitCode == 0 && result.output.find("version") != std::string::npos;
}

bool RememberedJavaCheck::Answers(const std::string& jdkFolder)
{
    struct stat info {};
    if (jdkFolder.empty() || ::stat((jdkFolder + "/bin/java").c_str(), &info) != 0)
        return false;
    // Replacing or rewriting java in the same folder changes one of these values and so forces a
    // new check.
    const FileIdentity java{info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    if (folder_ == jdkFolder && java_ == java)
        return true;
    // Cleared before asking, so a failed check leaves nothing remembered and the next call asks
    // again.
    folder_.clear();
    if (!JavaAnswers(jdkFolder))
        return false;
    folder_ = jdkFolder;
    java_ = java;
    return true;
}
