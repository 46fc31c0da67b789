/*
 * Checks how ToolLauncher shares one Java host among steps and when it starts a separate process
 * instead. The fake java logs its kind and process id at each start, so Starts() shows which way
 * the steps took, while arguments such as exit=, say= and env= decide what a step does. The
 * environment variables set here are inherited by the fake, so they must be in place before a
 * launcher starts it.
 */
#include "TempDir.h"
#include "toolrun/ToolLauncher.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>

namespace {
class ToolLauncherTest : public ::testing::Test {
protected:
    // Puts the environment and the host jar back to the working state. The test with several cases
    // calls it again before each one, so it must undo whatever a case changed.
    void SetUp() override
    {
        ::setenv("FAKE_HOST_LOG", log.c_str(), 1);
        ::unsetenv("FAKE_HOST_START");
        ::unsetenv("FOLVANE_TOOL_HOST");
        WriteFile(hostJar, "host");
    }
    void TearDown() override
    {
        ::unsetenv("FAKE_HOST_LOG");
        ::unsetenv("FAKE_HOST_START");
        ::unsetenv("FOLVANE_TOOL_HOST");
    }

    // The jar path is part of the command: it tells the launcher which host may serve the step.
    ToolCommand Java(std::vector<std::string> arguments, std::vector<std::string> environment = {}) const
    {
        return {FOLVANE_FAKE_TOOL_HOST, std::move(arguments), std::move(environment), BuildStep::Unpack,
                hostJar.string()};
    }

    // "host" or "separate" for each process the fake java started, in order.
    std::vector<std::string> Starts() const
    {
        std::istringstream lines(ReadFile(log));
        std::vector<std::string> kinds;
        std::string kind;
        pid_t pid = 0;
        while (lines >> kind >> pid)
            kinds.push_back(kind);
        return kinds;
    }

    pid_t HostPid() const
    {
        // Looks at the first log line alone and gives 0 while the log is empty or when that first
        // start was a separate process.
        std::istringstream lines(ReadFile(log));
        std::string kind;
        pid_t pid = 0;
        lines >> kind >> pid;
        return kind == "host" ? pid : 0;
    }

    TempDir temp;
    // Built from temp, so temp has to be declared before both paths.
    std::filesystem::path log = temp.path() / "starts.log";
    std::filesystem::path hostJar = temp.path() / "antools/lib/toolhost.jar";
};
}

TEST_F(ToolLauncherTest, TheJavaStepsOfABuildShareOneHostAndKeepTheirOwnResults)
{
    ToolLauncher launcher;
    const ToolResult first = RunToolToEnd(launcher, Java({"exit=1", "say=unpacked"}));
    // The variable travels with the request to a host that is already running, so it can't simply
    // be inherited; the third step checks that the host drops it again.
    const ToolResult second = RunToolToEnd(launcher, Java({"env=FOLVANE_UNPACK_BUDGET"}, {"FOLVANE_UNPACK_BUDGET=42"}));
    const ToolResult third = RunToolToEnd(launcher, Java({"exit=3", "env=FOLVANE_UNPACK_BUDGET"}));
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.output, "unpacked");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.output, "42");
    EXPECT_EQ(third.exitCode, 3);
    EXPECT_EQ(third.output, "(unset)") << "a step's variables are its own";
    EXPECT_EQ(Starts(), std::vector<std::string>{"host"});
}

TEST_F(ToolLauncherTest, WhatTheHostCannotRunRunsAsAProcessOfItsOwn)
{
    ToolLauncher launcher;
    const ToolResult declined = RunToolToEnd(launcher, Java({"cannot", "exit=1", "say=alone"}));
    const ToolResult next = RunToolToEnd(launcher, Java({"exit=1", "say=hosted"}));
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_EQ(declined.output, "alone");
    EXPECT_EQ(next.output, "hosted");
    // Declining a step does not end the host: the next step is hosted without a second "host"
    // start.
    EXPECT_EQ(Starts(), (std::vector<std::string>{"host", "separate"}));
}

TEST_F(ToolLauncherTest, WithoutAUsableHostEveryStepRunsAsAProcessOfItsOwn)
{
    struct Case { const char* name; std::function<void()> arrange; std::vector<std::string> starts; };
    // A host that dies at its start is tried once and then given up, hence one "host" before two
    // separate runs. In the other two cases no host start is attempted.
    const std::vector<Case> cases{
        {"the host ends before it is ready", [] { ::setenv("FAKE_HOST_START", "die", 1); },
         {"host", "separate", "separate"}},
        {"the host is turned off", [] { ::setenv("FOLVANE_TOOL_HOST", "0", 1); }, {"separate", "separate"}},
        {"the host jar is missing", [this] { std::filesystem::remove(hostJar); }, {"separate", "separate"}},
    };
    for (const Case& c : cases) {
        // Undoes the previous case first; calling it after arrange would wipe out the condition
        // under test.
        SetUp();
        std::filesystem::remove(log);
        c.arrange();
        ToolLauncher launcher;
        EXPECT_EQ(RunToolToEnd(launcher, Java({"exit=1", "say=one"})).output, "one") << c.name;
        EXPECT_EQ(RunToolToEnd(launcher, Java({"exit=1", "say=two"})).output, "two") << c.name;
        EXPECT_EQ(Starts(), c.starts) << c.name;
    }
}

TEST_F(ToolLauncherTest, AHostThatDiesUnderAStepFailsItWithWhatTheJvmSaid)
{
    ToolLauncher launcher;
    const ToolResult died = RunToolToEnd(launcher, Java({"die", "exit=1"}));
    // The step had reached the host and may have done part of its work, so it is reported as lost
    // and not run again as a process of its own.
    EXPECT_EQ(died.end, ToolEnd::Lost) << "never a success, not even the unpack tool's";
    EXPECT_NE(died.output.find("the JVM crashed"), std::string::npos);
    EXPECT_EQ(RunToolToEnd(launcher, Java({"exit=1", "say=after"})).output, "after");
    // After such a death the launcher does not start another host; the following step runs
    // separately.
    EXPECT_EQ(Starts(), (std::vector<std::string>{"host", "separate"}));
}

TEST_F(ToolLauncherTest, CancellingAHostedStepEndsTheHost)
{
    ToolLauncher launcher;
    std::unique_ptr<RunningTool> step = launcher.Start(Java({"sleep"}));
    // However busy the machine, the host has started and taken the step before it is cancelled.
    for (int tries = 0; tries < 200 && HostPid() == 0; ++tries)
        EXPECT_FALSE(step->Poll(50));
    EXPECT_FALSE(step->Poll(300));
    const pid_t host = HostPid();
    ASSERT_GT(host, 0);
    step->Cancel();
    // Cancel has already ended the step, so a poll with no waiting time finds it finished.
    EXPECT_TRUE(step->Poll(0));
    EXPECT_EQ(step->Result().end, ToolEnd::Cancelled);
    // Signal 0 just tests whether the process exists. It would still succeed for a zombie, so the
    // host must have been reaped as well as killed.
    EXPECT_NE(::kill(host, 0), 0) << "the host is gone";
    // The window's next build gets a host again.
    EXPECT_EQ(RunToolToEnd(launcher, Java({"exit=1", "say=next build"})).output, "next build");
    // Unlike a host that died by itself, a cancelled one is replaced by a new host.
    EXPECT_EQ(Starts(), (std::vector<std::string>{"host", "host"}));
}

TEST_F(ToolLauncherTest, AHostServesTheHostJarItWasStartedWith)
{
    ToolLauncher launcher;
    RunToolToEnd(launcher, Java({"exit=1"}));
    ToolCommand otherFolder = Java({"exit=1", "say=other"});
    // The same program with another jar path: the running host can't serve it, so a second one is
    // started. The last run uses this jar again and shares that host.
    otherFolder.hostJar = (temp.path() / "other/toolhost.jar").string();
    WriteFile(otherFolder.hostJar, "host");
    EXPECT_EQ(RunToolToEnd(launcher, otherFolder).output, "other");
    RunToolToEnd(launcher, otherFolder);
    EXPECT_EQ(Starts(), (std::vector<std::string>{"host", "host"}));
}
