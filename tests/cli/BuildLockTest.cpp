/*
 * Checks that BuildLock keeps a second build out of a folder and lets go when its holder ends,
 * using real child processes. Each test takes the lock in a scope or in a forked child and probes
 * it from this process with Free. Children report through pipes, so the probes run at a known
 * moment and not after a guessed delay.
 */
#include "apkbuild/BuildLock.h"

#include "TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Whether a fresh lock on `appDir` can be taken now (and is given back at once).
bool Free(const std::string& appDir)
{
    // The temporary lives until the end of this statement: Held is read first, then the destructor
    // gives the lock back.
    return BuildLock(appDir).Held();
}

// Returns once the program runs: the pipe's end closes on exec.
pid_t StartProgram(const char* program, const char* argument)
{
    int started[2];
    // With O_CLOEXEC the child's write end closes when exec succeeds, or when _exit runs after a
    // failed exec. The read below then sees end of file, provided that the parent has closed its
    // own write end first.
    if (::pipe2(started, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp(program, program, argument, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(started[1]);
    char ignored;
    [[maybe_unused]] const ssize_t nothing = ::read(started[0], &ignored, 1);
    ::close(started[0]);
    return child;
}

void EndAndReap(pid_t child)
{
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}

TEST(BuildLock, OneBuildAtATimeUntilItEnds)
{
    TempDir app;
    {
        const BuildLock first(app.dir());
        ASSERT_TRUE(first.Held());
        EXPECT_FALSE(Free(app.dir()));
    }
    EXPECT_TRUE(Free(app.dir()));
}

TEST(BuildLock, ADeadHolderNeverBlocks)
{
    TempDir app;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const BuildLock lock(app.dir());
        // The byte tells the parent that the child has tried to take the lock, and with what
        // result.
        [[maybe_unused]] const ssize_t written = ::write(ready[1], lock.Held() ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    EXPECT_FALSE(Free(app.dir()));
    // SIGKILL leaves the child no chance to run the lock's destructor, so the release has to come
    // from the end of the process.
    EndAndReap(holder);
    EXPECT_TRUE(Free(app.dir()));
}

TEST(BuildLock, AToolThatOutlivesTheBuildDoesNotHoldTheFolder)
{
    TempDir app;
    pid_t tool = 0;
    {
        const BuildLock lock(app.dir());
        // The tool starts while the lock is held, so anything of the lock that it inherited would
        // still block the folder after this scope.
        tool = StartProgram("sleep", "30");
    }
    EXPECT_TRUE(Free(app.dir()));
    EndAndReap(tool);
}

TEST(BuildLock, AFolderWhereNoLockFileCanBeMadeFailsWithItsName)
{
    try {
        BuildLock lock("/nonexistent-folder/");
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/build.lock"), std::string::npos) << error.what();
    }
}
