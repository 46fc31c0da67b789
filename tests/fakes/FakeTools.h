#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Fake JDK and Android tools for tests that run a whole build (unit tests here, and tests through
// the real program). See the comment at the top of fake-tool for the environment variables that
// steer them.
struct FakeToolSetup {
    std::filesystem::path jdkFolder;  // the value for java_home
    std::filesystem::path logPath;    // where the fakes record their calls (export as FAKE_TOOLS_LOG)
};

// Lays out `appDir`/antools (aapt, zipalign, lib/android.jar, lib/dx.jar, lib/sdklib.jar),
// `appDir`/fvmtool.jar and `jdkFolder`/bin/java. The log goes beside `jdkFolder`.
FakeToolSetup LayOutFakeTools(const std::filesystem::path& appDir, const std::filesystem::path& jdkFolder);

// One recorded call: the tool's name, then its arguments in order.
struct FakeToolCall {
    std::string tool;
    std::vector<std::string> arguments;
};

std::vector<FakeToolCall> ReadFakeToolCalls(const std::filesystem::path& logPath);
