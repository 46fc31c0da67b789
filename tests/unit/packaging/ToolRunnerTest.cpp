/*
 * Checks RunCommand, which runs a program, waits for it and returns its exit code. The tests use
 * /bin/sh as the program and let it write what it received to a file, so arguments and environment
 * are judged from the child's side. A program that could not start or was killed by a signal gives
 * 0, the same as success.
 */
#include "TempDir.h"
#include "packaging/ToolRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// The arguments a program received, as it saw them: each followed by a NUL byte.
std::string ReceivedArguments(const std::vector<std::string>& arguments)
{
    TempDir temp;
    const std::string record = (temp.path() / "argv").string();
    // With -c, the shell takes the first argument after the script as $0, so the record's path
    // goes there and "$@" holds just the arguments under test. printf repeats its format for each
    // of them.
    std::vector<std::string> shellArguments{"-c", "printf '%s\\0' \"$@\" > \"$0\"", record};
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(RunCommand("/bin/sh", shellArguments), 0);
    return ReadFile(record);
}

std::string Joined(const std::vector<std::string>& arguments)
{
    // Builds the text the shell should have recorded. The NUL after each argument keeps an empty
    // one visible and shows where one ends and the next begins.
    std::string text;
    for (const std::string& argument : arguments)
        text += argument + '\0';
    return text;
}
}

TEST(RunCommand, EveryArgumentArrivesWhole)
{
    // Each entry would be split, expanded or dropped if the arguments passed through a shell
    // command line on their way.
    const std::vector<std::string> arguments{"plain", "with blank", "", "say \"hi\"", "'single'", "back\\slash\\",
                                             "$HOME", "*", "a;b|c", "tab\there"};
    EXPECT_EQ(ReceivedArguments(arguments), Joined(arguments));
}

TEST(RunCommand, GivesTheExitCode)
{
    struct Case { const char* script; int expected; };
    // The last two scripts kill their own shell, and an end by a signal counts as 0.
    for (Case c : {Case{"exit 0", 0}, Case{"exit 1", 1}, Case{"exit 42", 42}, Case{"kill -KILL $$", 0},
                   Case{"kill -TERM $$", 0}}) {
        EXPECT_EQ(RunCommand("/bin/sh", {"-c", c.script}), c.expected) << c.script;
    }
}

TEST(RunCommand, AProgramThatCannotStartGivesZero)
{
    TempDir temp;
    // The script would exit with 5 if it ran, so a 0 shows that it was not started.
    WriteFile(temp.path() / "not-executable", "#!/bin/sh\nexit 5\n");
    EXPECT_EQ(RunCommand((temp.path() / "missing").string(), {"x"}), 0);
    EXPECT_EQ(RunCommand((temp.path() / "not-executable").string(), {}), 0);
    EXPECT_EQ(RunCommand(temp.path().string(), {}), 0);
}

// The exit code 3 is reached only if the line read is empty and both outputs can be written to, so
// this one number covers all three streams.
TEST(RunCommand, InputIsEmptyAndOutputIsDiscarded)
{
    // A program that waits for input must not hang on the caller's terminal.
    EXPECT_EQ(RunCommand("/bin/sh", {"-c", "read line; test -z \"$line\" && echo noise && echo more >&2 && exit 3"}), 3);
}

TEST(RunCommand, EnvironmentAdditionsReachOnlyTheChild)
{
    ::setenv("FOLVANE_TEST_REPLACED", "parent", 1);
    TempDir temp;
    const std::string record = (temp.path() / "env").string();
    // The value "s3 cr=t" holds a blank and a second equals sign, so an addition must be divided
    // at its first one only. HOME shows that the rest of the environment is still passed on.
    RunCommand("/bin/sh", {"-c", "printf '%s|%s|%s' \"$FOLVANE_TEST_SECRET\" \"$FOLVANE_TEST_REPLACED\" \"$HOME\" > \"$0\"", record},
               {"FOLVANE_TEST_SECRET=s3 cr=t", "FOLVANE_TEST_REPLACED=child"});
    EXPECT_EQ(ReadFile(record), std::string("s3 cr=t|child|") + std::getenv("HOME"));
    // The additions must not leak into the calling process: the new variable stays unknown there,
    // and the replaced one keeps its old value.
    EXPECT_EQ(std::getenv("FOLVANE_TEST_SECRET"), nullptr);
    EXPECT_STREQ(std::getenv("FOLVANE_TEST_REPLACED"), "parent");
    ::unsetenv("FOLVANE_TEST_REPLACED");
}
