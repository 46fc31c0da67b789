/*
 * Runs the real service binary as an operator would and judges it by exit code, output and the
 * files it leaves. Operator builds a shell command for one data folder, feeds it standard input
 * and collects both output streams. The test seeds the store directly, closes it, and then runs
 * steps that build on each other: add accounts, list ids, transfer one, try to issue another
 * publisher's, export. Exit code 2 marks a refused request in these checks.
 */
#include "ProgramStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace fs = std::filesystem;

namespace {

struct CommandRun {
    int exitCode;
    std::string output;
};

// The service binary on a data folder with arguments, standard input given; output and errors.
CommandRun Operator(const fs::path& data, const std::string& arguments, const std::string& input = "")
{
    // Kept beside the data folder, not in it. With no input given the file is empty, so a command
    // that reads meets the end of file instead of waiting on a terminal.
    const fs::path inputFile = data.parent_path() / "input.txt";
    WriteFile(inputFile, input);
    // The two paths are quoted for the shell here, but arguments goes in as it is, so callers
    // quote the paths inside it.
    const std::string command = std::string(FOLVANE_BOOKSERVICE_BINARY) + " --data '" + data.string() + "' " + arguments + " < '"
        + inputFile.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        output += buffer.data();
    const int status = pclose(pipe);
    // pclose gives a wait status, from which the exit code has to be extracted; a binary ended by
    // a signal shows as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(OperatorCommands, AccountsListTransferAndExportIds)
{
    TempDir folder;
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    {
        // The inner block closes this connection before the binary opens the same file. The id two
        // has no owner, which the list shows as a dash.
        ProgramStore store(OpenSqliteDatabase(data / "bookservice.sqlite"));
        store.KeepKey("one", {std::string("JKS\0one", 7), "password-one"}, "alice");
        store.KeepKey("two", {"JKS two", "password-two"}, "");
    }
    // The order matters: the second alice is refused because the first was added.
    const std::pair<std::string, int> accounts[] = {
        {"--add-publisher alice", 0},
        {"--add-publisher bob", 0},
        {"--add-publisher alice", 2},
        {"--add-publisher -x", 2},
        {"--set-password nobody", 2},
    };
    for (const auto& [arguments, exitCode] : accounts)
        EXPECT_EQ(Operator(data, arguments, "a long enough password\n").exitCode, exitCode) << arguments;
    EXPECT_EQ(Operator(data, "--add-publisher carol", "short\n").exitCode, 2) << "passwords have ten characters at least";

    CommandRun listed = Operator(data, "--list-ids");
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_TRUE(listed.output.starts_with("one\talice\t2")) << listed.output;
    EXPECT_NE(listed.output.find("\ntwo\t-\t"), std::string::npos) << listed.output;

    // The new owner needs an account and the id must exist; both refusals leave two free for the
    // transfer to bob.
    EXPECT_EQ(Operator(data, "--transfer two --owner nobody").exitCode, 2);
    EXPECT_EQ(Operator(data, "--transfer nosuch --owner bob").exitCode, 2);
    EXPECT_EQ(Operator(data, "--transfer two --owner bob").exitCode, 0);
    listed = Operator(data, "--list-ids --owner bob");
    EXPECT_TRUE(listed.output.starts_with("two\tbob\t")) << listed.output;
    EXPECT_EQ(listed.output.find("one"), std::string::npos);
    // An issue for an owner refuses another's id before any work is done.
    const CommandRun taken = Operator(data, "--issue one --app-name One --owner bob --out '" + (folder.path() / "out").string() + "'");
    EXPECT_EQ(taken.exitCode, 2);
    EXPECT_NE(taken.output.find("belongs to another publisher"), std::string::npos) << taken.output;

    const fs::path exported = folder.path() / "alice-keys";
    EXPECT_EQ(Operator(data, "--export-ids '" + exported.string() + "' --owner alice").exitCode, 0);
    // By now two belongs to bob, so alice's export holds one keystore and one password line. The
    // NUL in the keystore shows that its bytes are written whole.
    EXPECT_EQ(ReadFile(exported / "one.keystore"), std::string("JKS\0one", 7));
    EXPECT_EQ(ReadFile(exported / "passwords.txt"), "one=password-one\n");
    EXPECT_FALSE(fs::exists(exported / "two.keystore"));
    for (const fs::path& file : {exported / "one.keystore", exported / "passwords.txt"}) {
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        // The mask drops the file type bits that stat reports along with the permissions; 0600 is
        // read and write for the owner alone.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << file;
    }
    EXPECT_NE(Operator(data, "--export-ids '" + exported.string() + "' --owner alice").exitCode, 0) << "an export never overwrites";
}

}
