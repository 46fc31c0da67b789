/*
 * Checks ToolProcess, which starts a program, collects its output and can end it together with its
 * children. The tests run real shell commands: Start launches, Poll waits for a limited time and
 * returns true once the tool has ended, and Result is read after that. Two helpers look at
 * processes from outside, to prove that grandchildren are gone too.
 */
#include "TempDir.h"
#include "packaging/ToolProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {
// A zombie counts as gone: whoever adopted it may not have reaped it yet.
bool ProcessRuns(pid_t pid)
{
    // The line looks like "123 (sh) S 1 ...". The name in brackets may itself contain a bracket,
    // so the last one is searched for, and the state letter stands two characters behind it.
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
}

pid_t ReadPid(const std::filesystem::path& file)
{
    // Waits up to two seconds, 200 times 10 milliseconds. The number is taken only once its line
    // end is there, since a half-written file could give a wrong process id; 0 means that none
    // came.
    for (int tries = 0; tries < 200; ++tries) {
        const std::string text = ReadFile(file);
        if (!text.empty() && text.back() == '\n')
            return static_cast<pid_t>(std::stol(text));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
}

TEST(ToolProcess, KeepsTheTailOfWhatTheToolSaidOnBothStreams)
{
    const ToolResult said = RunToolBlocking("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, {});
    EXPECT_EQ(said.exitCode, 3);
    EXPECT_EQ(said.output, "out\nerr\n");

    // About 300 KB are produced, but only the last kOutputTail bytes are kept. END at the close
    // shows that the beginning was dropped and not the end.
    const ToolResult flood = RunToolBlocking("/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x; echo END"}, {});
    EXPECT_EQ(flood.output.size(), ToolProcess::kOutputTail);
    EXPECT_EQ(flood.output.substr(flood.output.size() - 4), "END\n");
}

TEST(ToolProcess, AProgramThatCannotStartSaysWhy)
{
    const ToolResult missing = RunToolBlocking("/nonexistent/java", {}, {});
    // The exit code is 0 here as well, so only startError tells a program that never started from
    // one that succeeded.
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_EQ(missing.startError, ENOENT);
}

TEST(ToolProcess, PollWaitsNoLongerThanAskedWhileTheToolRuns)
{
    ToolProcess tool;
    // The shell closes its standard output and runs on, so a closed stream alone must not be taken
    // for the end of the tool.
    ASSERT_TRUE(tool.Start("/bin/sh", {"-c", "exec >&-; sleep 5"}, {}));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(tool.Poll(50));
    EXPECT_FALSE(tool.Poll(0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    tool.Cancel();
}

TEST(ToolProcess, CancelEndsTheToolAndEverythingItStarted)
{
    TempDir temp;
    const auto pidFile = temp.path() / "grandchild";
    ToolProcess tool;
    // The tool ignores TERM and leaves a child of its own running.
    ASSERT_TRUE(tool.Start("/bin/sh", {"-c", "trap '' TERM; sleep 60 & echo $! > \"$0\"; wait", pidFile.string()}, {}));
    // The shell sets its trap before it writes this number, so once the number is read, TERM is
    // certain to be ignored when Cancel comes.
    const pid_t grandchild = ReadPid(pidFile);
    ASSERT_GT(grandchild, 0);

    tool.Cancel();

    EXPECT_FALSE(tool.Running());
    EXPECT_TRUE(tool.Result().cancelled);
    EXPECT_EQ(tool.Result().exitCode, 0);
    // The grandchild may take a moment to disappear, so up to a second is allowed.
    for (int tries = 0; tries < 100 && ProcessRuns(grandchild); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(ProcessRuns(grandchild));
}

TEST(ToolProcess, EndRunningToolsNowReachesEveryRunningGroup)
{
    ToolProcess first;
    ToolProcess second;
    ASSERT_TRUE(first.Start("/bin/sleep", {"60"}, {}));
    ASSERT_TRUE(second.Start("/bin/sleep", {"60"}, {}));
    EndRunningToolsNow();
    // Ending the tools does not collect their results; each one still needs Poll until it returns
    // true. The first may be polled again after it has ended and must then keep returning true.
    while (!first.Poll(100) || !second.Poll(100)) {
    }
    EXPECT_EQ(first.Result().exitCode, 0);
    EXPECT_EQ(second.Result().exitCode, 0);
}
