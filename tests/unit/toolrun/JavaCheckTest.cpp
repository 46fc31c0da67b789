/*
 * Checks when RememberedJavaCheck really runs a folder's java and when it reuses its last answer.
 * The fake java is a shell script that adds a line to a file beside it on each run, so the number
 * of lines is the number of runs.
 */
#include "TempDir.h"
#include "toolrun/JavaCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// A JDK folder whose java counts the times it is asked, and answers as a JVM when `answers`.
std::string FakeJdk(const fs::path& folder, bool answers)
{
    fs::create_directories(folder / "bin");
    const fs::path java = folder / "bin/java";
    fs::remove(java);  // a new file, as an update of the JDK would leave
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // is made executable and run. The file "asked" is left alone, so the count goes on across a
    // replacement.
    std::ofstream(java) << "#!/bin/sh\necho asked >> \"$(dirname \"$0\")/asked\"\n"
                        << (answers ? "echo 'openjdk version \"17\"' >&2\n" : "exit 1\n");
    fs::permissions(java, fs::perms::owner_all);
    return folder.string();
}

int TimesAsked(const std::string& jdk)
{
    // If java was never run the file does not exist, no line is read and the count is 0.
    std::ifstream asked(jdk + "/bin/asked");
    int lines = 0;
    for (std::string line; std::getline(asked, line);)
        ++lines;
    return lines;
}
}

TEST(RememberedJavaCheck, AsksAgainOnlyWhenTheFolderOrItsJavaChangedOrItDidNotAnswer)
{
    TempDir temp;
    RememberedJavaCheck check;
    const std::string first = FakeJdk(temp.path() / "first", true);
    const std::string second = FakeJdk(temp.path() / "second", true);

    EXPECT_TRUE(check.Answers(first));
    EXPECT_TRUE(check.Answers(first));
    EXPECT_EQ(TimesAsked(first), 1) << "the same java answered already";

    EXPECT_TRUE(check.Answers(second));
    EXPECT_TRUE(check.Answers(first));
    // One folder is remembered at a time, so asking second displaced the answer for first.
    EXPECT_EQ(TimesAsked(first), 2) << "another folder was asked in between";

    FakeJdk(temp.path() / "first", false);
    EXPECT_FALSE(check.Answers(first)) << "a java replaced since is asked, and this one does not answer";
    EXPECT_FALSE(check.Answers(first));
    // Two runs before the replacement and two after it: a failure is not remembered.
    EXPECT_EQ(TimesAsked(first), 4) << "a java that did not answer is asked each time";

    fs::remove_all(temp.path() / "second");
    EXPECT_FALSE(check.Answers(second));
}
