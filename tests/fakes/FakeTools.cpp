/*
 * Sets up a folder that looks like a JDK and the Android tools but runs one script under each
 * tool's name, and reads back the log of calls. Tests lay out the tools, run a build and then
 * compare the recorded calls.
 */
#include "FakeTools.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {
void InstallScript(const fs::path& target)
{
    fs::create_directories(target.parent_path());
    fs::copy_file(FOLVANE_FAKE_TOOL_SCRIPT, target, fs::copy_options::overwrite_existing);
    // Replaces whatever permissions the copy brought along, so the script can be executed even if
    // its source cannot.
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

void CreateEmptyFile(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    // Opening the temporary stream creates the file, and its destructor closes it at once.
    std::ofstream(path, std::ios::binary);
}
}

FakeToolSetup LayOutFakeTools(const fs::path& appDir, const fs::path& jdkFolder)
{
    for (const char* tool : {"java"})
        InstallScript(jdkFolder / "bin" / tool);
    for (const char* tool : {"aapt", "zipalign"})
        InstallScript(appDir / "antools" / tool);
    for (const char* library : {"android.jar", "dx.jar", "sdklib.jar"})
        CreateEmptyFile(appDir / "antools" / "lib" / library);
    CreateEmptyFile(appDir / "fvmtool.jar");
    return {jdkFolder, jdkFolder.parent_path() / "fake-tools.log"};
}

std::vector<FakeToolCall> ReadFakeToolCalls(const fs::path& logPath)
{
    std::vector<FakeToolCall> calls;
    std::ifstream log(logPath, std::ios::binary);
    for (std::string line; std::getline(log, line);) {
        // A line "--- aapt" starts a call of aapt, and the lines up to the next such line are its
        // arguments. Lines before the first header are dropped, and a missing log gives no calls.
        if (line.rfind("--- ", 0) == 0)
            calls.push_back({line.substr(4), {}});
        else if (!calls.empty())
            calls.back().arguments.push_back(line);
    }
    return calls;
}
