/*
 * Runs real programs through ToolProcess and checks their output, the way they ended, cancelling
 * and how arguments and environment arrive. A run is Start, then Poll until it returns true, then
 * Result; a failed Start is skipped straight to Result. Tests that need to know another process is
 * alive have it write its id to a file and then look it up under /proc, so they depend on Linux.
 */
#include "TempDir.h"
#include "toolrun/ToolProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
ToolResult RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment)
{
    ToolProcess tool;
    // When Start fails there is nothing to poll; Result then carries NotStarted and the error
    // number.
    if (tool.Start(program, arguments, environment)) {
        while (!tool.Poll(100)) {
        }
    }
    return tool.Result();
}

// A zombie counts as gone: whoever adopted it may not have reaped it yet.
bool ProcessRuns(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The state letter follows the program name in parentheses. The name may itself hold a
    // parenthesis, so the last one is searched: in "7 (sh) S" the S stands two places after it. No
    // stat text means the process is gone.
    const std::size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
}

pid_t ReadPid(const std::filesystem::path& file)
{
    for (int tries = 0; tries < 200; ++tries) {
        const std::string text = ReadFile(file);
        // The closing newline shows that the number was written completely; a partly written id
        // would name another process. After about two seconds the result is 0.
        if (!text.empty() && text.back() == '\n')
            return static_cast<pid_t>(std::stol(text));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
}

TEST(ToolProcess, KeepsTheTailOfWhatTheToolSaidOnBothStreams)
{
    const ToolResult said = RunToEnd("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, {});
    EXPECT_EQ(said.end, ToolEnd::Exited);
    EXPECT_EQ(said.exitCode, 3);
    EXPECT_EQ(said.output, "out\nerr\n");

    // 300000 bytes and the end mark are more than the tail keeps, so the oldest bytes are dropped
    // and "END" must survive.
    const ToolResult flood = RunToEnd("/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x; echo END"}, {});
    EXPECT_EQ(flood.output.size(), ToolProcess::kOutputTail);
    EXPECT_EQ(flood.output.substr(flood.output.size() - 4), "END\n");
}

TEST(ToolProcess, AProgramThatCannotStartSaysWhy)
{
    const ToolResult missing = RunToEnd("/nonexistent/java", {}, {});
    EXPECT_EQ(missing.end, ToolEnd::NotStarted);
    EXPECT_EQ(missing.startError, ENOENT);
    TempDir temp;
    WriteFile(temp.path() / "not-executable", "#!/bin/sh\n");
    // The file exists but lacks the execute permission, which gives a different error number from
    // a missing program.
    const ToolResult refused = RunToEnd((temp.path() / "not-executable").string(), {}, {});
    EXPECT_EQ(refused.end, ToolEnd::NotStarted);
    EXPECT_EQ(refused.startError, EACCES);
}

// Each end is told apart, so that no command can read another end as its own success.
TEST(ToolProcess, ASignalEndIsNoExit)
{
    const ToolResult killed = RunToEnd("/bin/sh", {"-c", "kill -KILL $$"}, {});
    EXPECT_EQ(killed.end, ToolEnd::Signalled);
    EXPECT_EQ(killed.signal, SIGKILL);
    ToolCommand unpack;
    // The unpack command counts 1 as its success, the default command counts 0. A killed tool must
    // match neither, although its exit code reads as 0.
    unpack.successExitCode = 1;
    for (const ToolCommand& command : {ToolCommand{}, unpack})
        EXPECT_FALSE(Succeeded(command, killed)) << command.successExitCode;
    ToolResult exited;
    exited.end = ToolEnd::Exited;
    // The exit code was left at its default of 0, so the same result is a success for one command
    // and a failure for the other.
    EXPECT_TRUE(Succeeded(ToolCommand{}, exited));
    EXPECT_FALSE(Succeeded(unpack, exited));
}

TEST(ToolProcess, PollWaitsNoLongerThanAskedWhileTheToolRuns)
{
    ToolProcess tool;
    // The shell closes its standard output and runs on, so a closed stream must not be taken for
    // the end of the tool, nor make Poll wait for it.
    ASSERT_TRUE(tool.Start("/bin/sh", {"-c", "exec >&-; sleep 5"}, {}));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(tool.Poll(50));
    EXPECT_FALSE(tool.Poll(0));
    // Two seconds leave room for a slow machine and are still well below the five the tool sleeps.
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
    // Waiting for the id makes sure the grandchild exists before the cancel. It inherits the
    // ignored TERM from the shell, so a polite signal alone would end neither of them.
    const pid_t grandchild = ReadPid(pidFile);
    ASSERT_GT(grandchild, 0);

    tool.Cancel();

    EXPECT_FALSE(tool.Running());
    EXPECT_EQ(tool.Result().end, ToolEnd::Cancelled);
    // The grandchild is no child of this test and can't be waited for, so its end is watched for
    // up to a second.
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
    // A tool that has ended keeps answering true, so the loop may go on asking first while second
    // is still running.
    while (!first.Poll(100) || !second.Poll(100)) {
    }
    // The tools were ended from outside their own objects, so the result is Signalled and not
    // Cancelled.
    EXPECT_EQ(first.Result().end, ToolEnd::Signalled);
    EXPECT_EQ(second.Result().end, ToolEnd::Signalled);
}

// A tool never outlives the program that started it, however that program dies.
TEST(ToolProcess, AToolDiesWithTheProgramThatStartedIt)
{
    TempDir temp;
    const auto pidFile = temp.path() / "tool";
    const pid_t program = ::fork();
    // The forked copy leaves through _exit or SIGKILL, so no destructor runs in it and the
    // temporary folder stays with the parent.
    if (program == 0) {
        ToolProcess tool;
        // exec keeps the shell's process id, so the id written to the file is that of the sleep
        // that follows.
        if (!tool.Start("/bin/sh", {"-c", "echo $$ > \"$0\"; exec sleep 60", pidFile.string()}, {}))
            ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    const pid_t tool = ReadPid(pidFile);
    ASSERT_GT(tool, 0);
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    // SIGKILL gives the starting program no chance to clean up, so the tool's end can't depend on
    // code running there.
    for (int tries = 0; tries < 200 && ProcessRuns(tool); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(ProcessRuns(tool));
}

namespace {
// The exit code a tool run gives, as the build reads it.
int ExitCodeOf(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {})
{
    return RunToEnd(program, arguments, environment).exitCode;
}

// The arguments a program received, as it saw them: each followed by a NUL byte.
std::string ReceivedArguments(const std::vector<std::string>& arguments)
{
    TempDir temp;
    const std::string record = (temp.path() / "argv").string();
    // After -c and the script, the next argument becomes $0 and the rest become "$@", so the
    // record's path does not mix with the arguments under test. NUL is the separator because no
    // argument can contain it.
    std::vector<std::string> shellArguments{"-c", "printf '%s\\0' \"$@\" > \"$0\"", record};
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(ExitCodeOf("/bin/sh", shellArguments), 0);
    return ReadFile(record);
}

std::string Joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += argument + '\0';
    return text;
}
}

TEST(ToolRun, EveryArgumentArrivesWhole)
{
    // Blanks, quotes, $HOME and * would be split or expanded if the command line went through a
    // shell; the empty argument would vanish.
    const std::vector<std::string> arguments{"plain", "with blank", "", "say \"hi\"", "'single'", "back\\slash\\",
                                             "$HOME", "*", "a;b|c", "tab\there"};
    EXPECT_EQ(ReceivedArguments(arguments), Joined(arguments));
}

TEST(ToolRun, GivesTheExitCode)
{
    struct Case { const char* script; int expected; };
    // A tool ended by a signal gives 0, the same as success, so the exit code has to be read
    // together with the kind of end.
    for (Case c : {Case{"exit 0", 0}, Case{"exit 1", 1}, Case{"exit 42", 42}, Case{"kill -KILL $$", 0},
                   Case{"kill -TERM $$", 0}}) {
        EXPECT_EQ(ExitCodeOf("/bin/sh", {"-c", c.script}), c.expected) << c.script;
    }
}

TEST(ToolRun, AProgramThatCannotStartGivesZero)
{
    TempDir temp;
    WriteFile(temp.path() / "not-executable", "#!/bin/sh\nexit 5\n");
    EXPECT_EQ(ExitCodeOf((temp.path() / "missing").string(), {"x"}), 0);
    EXPECT_EQ(ExitCodeOf((temp.path() / "not-executable").string(), {}), 0);
    // A folder may carry the execute permission and still can't be run, so it ends like the other
    // two.
    EXPECT_EQ(ExitCodeOf(temp.path().string(), {}), 0);
}

// The read meets the end of input at once and leaves the variable empty, which leads to exit 3.
// Had a line arrived, the test command would fail and the shell would exit with 1.
TEST(ToolRun, InputIsEmpty)
{
    // A program that waits for input must not hang on the caller's terminal.
    EXPECT_EQ(ExitCodeOf("/bin/sh", {"-c", "read line; test -z \"$line\" && echo noise && echo more >&2 && exit 3"}), 3);
}

TEST(ToolRun, EnvironmentAdditionsReachOnlyTheChild)
{
    ::setenv("FOLVANE_TEST_REPLACED", "parent", 1);
    TempDir temp;
    const std::string record = (temp.path() / "env").string();
    // The first variable is new, the second replaces an inherited value and HOME is passed on
    // untouched. The first value holds a blank and a second equals sign, so it must be split at
    // the first one.
    ExitCodeOf("/bin/sh", {"-c", "printf '%s|%s|%s' \"$FOLVANE_TEST_SECRET\" \"$FOLVANE_TEST_REPLACED\" \"$HOME\" > \"$0\"", record},
               {"FOLVANE_TEST_SECRET=s3 cr=t", "FOLVANE_TEST_REPLACED=child"});
    EXPECT_EQ(ReadFile(record), std::string("s3 cr=t|child|") + std::getenv("HOME"));
    // The additions must not be made in this process: the new variable is still unset here and the
    // replaced one still has its old value.
    EXPECT_EQ(std::getenv("FOLVANE_TEST_SECRET"), nullptr);
    EXPECT_STREQ(std::getenv("FOLVANE_TEST_REPLACED"), "parent");
    ::unsetenv("FOLVANE_TEST_REPLACED");
}
