/*
 * Checks that cleaning at start-up removes a temporary file only when the process whose id stands
 * in its name has ended. KilledSave supplies such an id from a child that makes its temporary file
 * and exits, and the test's own id stands for a writer still running.
 */
#include "foundation/AppState.h"
#include "foundation/TempFiles.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process whose save of `target` ends (is killed) after it made its temporary file, before the rename.
pid_t KilledSave(const std::string& target)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The pattern carries the id of the calling process, so it must be made in the child and
        // not before the fork.
        std::string temp = TempFilePattern(target);
        ::_exit(::mkstemp(temp.data()) < 0);
    }
    // Until it is waited for, the ended child still occupies its process id.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    return child;
}

}

TEST(TempFiles, StartUpRemovesOnlyLeftoversOfEndedWriters)
{
    TempDir dir;
    AppState state;
    state.AppDir = dir.dir();
    const std::string ended = std::to_string(KilledSave(dir.dir() + "config.ini"));
    const std::string running = std::to_string(::getpid());
    // The ending is the id and six characters: -short has five and stays, as does an id with x
    // before it. The lang folder is not cleaned.
    const struct { std::string path; bool removed; } files[] = {
        {"project/demo.fvp.folvane-" + ended + "-zzzzzz", true},
        {"config.ini.folvane-" + running + "-a1B2c3", false},
        {"project/demo.fvp.folvane-" + ended + "-short", false},
        {"project/demo.fvp.folvane-x" + ended + "-a1B2c3", false},
        {"project/demo.fvp", false},
        {"lang/strings.lng.folvane-" + ended + "-a1B2c3", false},
        // A package builder's scratch file, left by a cancel that killed it.
        {"book/demo_unsigned.apk.folvane-" + ended + "-Q8r2Zx", true},
        {"book/demo.apk", false},
    };
    for (const auto& f : files)
        WriteFile(dir.path() / f.path, "x");
    const auto entries = [&] { return std::distance(std::filesystem::directory_iterator(dir.path()), {}); };
    ASSERT_EQ(entries(), 5) << "the killed save's leftover, one more file and the three folders";

    RemoveStaleTempFiles(state);
    for (const auto& f : files)
        EXPECT_EQ(std::filesystem::exists(dir.path() / f.path), !f.removed) << f.path;
    EXPECT_EQ(entries(), 4);
}
