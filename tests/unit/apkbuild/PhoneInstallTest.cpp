// Putting the package on a phone, through the real process runner and a stand-in adb on the PATH
// that answers as adb does with no phone, one phone, a phone that refuses and one not yet allowed.
#include "apkbuild/PhoneInstall.h"
#include "foundation/AppState.h"
#include "toolrun/ToolProcess.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;

namespace {

// Runs the tool until Poll reports that it has ended, so the caller gets a finished result. When
// Start returns false the loop is skipped and Result is returned at once, which lets a tool that
// did not start reach the caller as an ordinary result.
ToolResult RunToEnd(const std::string& adb, const std::vector<std::string>& arguments)
{
    ToolProcess process;
    if (process.Start(adb, arguments, {}))
        while (!process.Poll(50)) {}
    return process.Result();
}

// An environment that holds only PATH.
Environment PathOnly(const std::string& path)
{
    // The function keeps its own copy of the path, so the pointer it hands out stays valid as long
    // as the function itself. Any other name answers null, which keeps HOME and ANDROID_HOME of
    // the machine running the test out of the search.
    return [path](const char* name) { return std::string(name) == "PATH" ? path.c_str() : nullptr; };
}

// `devices` is what `adb devices` lists; `install` is the install run's words and exit status.
void WriteStandInAdb(const fs::path& folder, const std::string& devices, const std::string& install, int installStatus)
{
    // Each run appends its arguments to a file named calls beside the script, so the order of runs
    // can be compared afterwards. The device list becomes part of printf's format, where a written
    // \t or \n turns into a tab or line break and a percent sign would be read as a directive. The
    // install words are passed through %s and are not interpreted, but they must hold no single
    // quote, as that would end the shell string.
    WriteFile(folder / "adb", "#!/bin/sh\n"
        "echo \"$@\" >> \"$(dirname \"$0\")/calls\"\n"
        "if [ \"$1\" = devices ]; then printf '* daemon started successfully\\nList of devices attached\\n" + devices + "\\n'; exit 0; fi\n"
        "printf '%s\\n' '" + install + "'; exit " + std::to_string(installStatus) + "\n");
    // The file is written without relying on its mode; the owner needs the execute bit for the
    // script to be started as a program.
    fs::permissions(folder / "adb", fs::perms::owner_all);
}

}

TEST(PhoneInstall, AStandInAdbOnThePath)
{
    AppState state;
    state.LangTable.SetValue("phone_installed", "<b>Installed:</b>");
    state.LangTable.SetValue("phone_refused", "Refused by");
    state.LangTable.SetValue("phone_none", "No phone");
    struct Case {
        const char* name; std::string devices; std::string install; int status;
        PhoneInstallEnd end; std::vector<std::string> installedOn; std::string calls; std::string html;
    };
    // An exit status of 0 is not enough for success: the old adb case exits 0 and is still Refused
    // because of its Failure line. With A1 unauthorized and B2 ready, only B2 gets an install run
    // and the end is Installed; Unauthorized is the end when no listed phone is ready.
    const std::vector<Case> cases{
        {"no phone", "", "", 0, PhoneInstallEnd::NoPhone, {}, "devices\n", "No phone"},
        {"one phone", "R58M123\\tdevice", "Performing Streamed Install\\nSuccess", 0, PhoneInstallEnd::Installed, {"R58M123"},
         "devices\n-s R58M123 install -r /b/shelf.apk\n", "<b>Installed:</b>R58M123"},
        {"install refused", "R58M123\\tdevice", "adb: failed to install /b/shelf.apk: Failure [INSTALL_FAILED_UPDATE_INCOMPATIBLE: <sig>]", 1,
         PhoneInstallEnd::Refused, {}, "devices\n-s R58M123 install -r /b/shelf.apk\n", "Refused byR58M123<pre class=\"words\">adb: failed to install /b/shelf.apk: Failure [INSTALL_FAILED_UPDATE_INCOMPATIBLE: &lt;sig&gt;]</pre>"},
        {"refused, old adb exits 0", "R58M123\\tdevice", "Failure [INSTALL_FAILED_INSUFFICIENT_STORAGE]", 0, PhoneInstallEnd::Refused, {},
         "devices\n-s R58M123 install -r /b/shelf.apk\n", ""},
        {"not allowed yet", "R58M123\\tunauthorized\\nemulator-5554\\toffline", "", 0, PhoneInstallEnd::Unauthorized, {}, "devices\n", ""},
        {"two phones, one ready", "A1\\tunauthorized\\nB2\\tdevice", "Success", 0, PhoneInstallEnd::Installed, {"B2"},
         "devices\n-s B2 install -r /b/shelf.apk\n", ""},
    };
    for (const Case& c : cases) {
        // A new folder for each case starts the calls file empty, so runs of an earlier case
        // cannot show up in the comparison.
        TempDir bin;
        WriteStandInAdb(bin.path(), c.devices, c.install, c.status);
        // The temporary folder stands first, so its adb is found before one that may be installed
        // in the system folders.
        const std::string path = bin.path().string() + ":/usr/bin:/bin";
        const auto outcome = InstallOnPhones("/b/shelf.apk", PathOnly(path), RunToEnd);
        EXPECT_EQ(outcome.end, c.end) << c.name;
        EXPECT_EQ(outcome.installedOn, c.installedOn) << c.name;
        // The whole log is compared, so an extra run fails the case as much as a missing one.
        EXPECT_EQ(ReadFile(bin.path() / "calls"), c.calls) << c.name;
        if (!c.html.empty())
            EXPECT_EQ(PhoneInstallHtml(outcome, state), c.html) << c.name;
    }
}

TEST(PhoneInstall, WithoutAdbNothingRuns)
{
    TempDir empty;
    const std::string path = empty.path().string();
    bool ran = false;
    // This runner starts nothing and only records that it was called, which would show an attempt
    // to run a tool that was not found.
    const auto outcome = InstallOnPhones("/b/shelf.apk", PathOnly(path),
                                         [&](const std::string&, const std::vector<std::string>&) { ran = true; return ToolResult{}; });
    EXPECT_EQ(outcome.end, PhoneInstallEnd::NoAdb);
    EXPECT_FALSE(ran);
    // An adb that cannot even list phones is a refusal with its words.
    WriteFile(empty.path() / "adb", "#!/bin/sh\necho 'cannot connect to daemon' >&2\nexit 1\n");
    // The same PATH now leads to an adb that fails whatever its arguments are, so the listing of
    // phones is already the step that fails.
    std::filesystem::permissions(empty.path() / "adb", std::filesystem::perms::owner_all);
    const auto broken = InstallOnPhones("/b/shelf.apk", PathOnly(path), RunToEnd);
    EXPECT_EQ(broken.end, PhoneInstallEnd::Refused);
    // The script writes to standard error, so the words of the outcome must include that stream
    // too.
    EXPECT_NE(broken.words.find("cannot connect to daemon"), std::string::npos);
}

TEST(PhoneInstall, AdbIsFoundInAnAndroidSdkOffThePath)
{
    TempDir temp;
    const auto adbIn = [&](const std::string& folder) {
        WriteFile(temp.path() / folder / "platform-tools/adb", "#!/bin/sh\n");
        fs::permissions(temp.path() / folder / "platform-tools/adb", fs::perms::owner_all);
        return (temp.path() / folder / "platform-tools/adb").string();
    };
    const std::string studio = adbIn("home/Android/Sdk");
    const std::string named = adbIn("sdk");
    // PATH names a folder that is never created, so adb can only come from HOME or, later,
    // ANDROID_HOME.
    std::map<std::string, std::string> variables{{"PATH", (temp.path() / "empty").string()}, {"HOME", (temp.path() / "home").string()}};
    // The map is captured by reference, so each change made below is seen by the next FindAdb
    // without building a new environment.
    const Environment environment = [&](const char* name) {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(FindAdb(environment), studio);
    variables["ANDROID_HOME"] = (temp.path() / "sdk").string();
    // Both SDKs exist at this point, so this fixes the order: ANDROID_HOME wins over Android/Sdk
    // under HOME.
    EXPECT_EQ(FindAdb(environment), named);
    variables["HOME"] = (temp.path() / "nobody").string();
    variables["ANDROID_HOME"] = (temp.path() / "nowhere").string();
    // Both variables are set but lead to no adb, and the answer is an empty string, not a path
    // that was merely guessed from them.
    EXPECT_EQ(FindAdb(environment), "");
}
