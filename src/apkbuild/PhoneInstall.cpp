/*
 * Finds adb, asks it for the connected phones, installs the package on the ready ones one after
 * another and turns the result into HTML. InstallOnPhones drives the path: FindAdb names the
 * program, the runner passed in executes it, ParseAdbDevices reads the listing, and the outcome
 * collects what happened. Environment and process running come in as functions, and nothing is
 * kept between calls. PhoneInstallHtml reads the finished outcome and changes nothing.
 */
#include "apkbuild/PhoneInstall.h"

#include "foundation/AppState.h"
#include "foundation/Text.h"

#include <sstream>
#include <unistd.h>

std::string FindOnPath(const std::string& name, const Environment& getEnvironment)
{
    // An unset PATH comes back as null, which a string stream cannot be built from; the empty text
    // in its place makes the loop end at once.
    const char* path = getEnvironment("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry, as in "/usr/bin::/bin", would otherwise turn into a candidate in the
        // root folder, such as "/adb".
        if (folder.empty())
            continue;
        const std::string candidate = folder + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::string FindAdb(const Environment& getEnvironment)
{
    if (std::string adb = FindOnPath("adb", getEnvironment); !adb.empty())
        return adb;
    // Where Android's SDK puts it: the folder its variables name, or Android Studio's default.
    std::vector<std::string> sdks;
    // The order is the precedence: ANDROID_HOME wins over ANDROID_SDK_ROOT, and the home folder
    // comes last. A variable that is set but empty is passed over, since it would lead to
    // "/platform-tools/adb" in the root.
    for (const char* variable : {"ANDROID_HOME", "ANDROID_SDK_ROOT"})
        if (const char* folder = getEnvironment(variable); folder && *folder)
            sdks.emplace_back(folder);
    if (const char* home = getEnvironment("HOME"); home && *home)
        sdks.push_back(std::string(home) + "/Android/Sdk");
    for (const std::string& sdk : sdks) {
        const std::string candidate = sdk + "/platform-tools/adb";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::vector<std::pair<std::string, std::string>> ParseAdbDevices(const std::string& output)
{
    std::vector<std::pair<std::string, std::string>> phones;
    std::stringstream lines(output);
    bool listed = false;
    for (std::string line; std::getline(lines, line);) {
        // getline leaves the carriage return of a CRLF ending in place; the state would then read
        // "device\r" and fail the comparison in InstallOnPhones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with("List of devices")) {
            listed = true;
            continue;
        }
        // "emulator-5554\tdevice" has its tab at 13 and gives the pair "emulator-5554" and
        // "device". The blank line that closes the listing has no tab and drops out.
        const std::size_t tab = line.find('\t');
        // Lines before the heading are the daemon's start-up chatter.
        if (!listed || tab == std::string::npos || tab == 0)
            continue;
        phones.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return phones;
}

PhoneInstallOutcome InstallOnPhones(const std::string& package, const Environment& getEnvironment, const AdbRunner& run)
{
    PhoneInstallOutcome outcome;
    const std::string adb = FindAdb(getEnvironment);
    if (adb.empty())
        return outcome;
    const ToolResult listed = run(adb, {"devices"});
    // refusedBy stays empty here, which marks adb itself, not a phone, as the one that failed.
    if (listed.end != ToolEnd::Exited || listed.exitCode != 0) {
        outcome.end = PhoneInstallEnd::Refused;
        outcome.words = listed.output;
        return outcome;
    }
    const auto phones = ParseAdbDevices(listed.output);
    // Unauthorized is provisional: it stands if no phone turns out to be in the state "device",
    // and the first successful install replaces it.
    outcome.end = phones.empty() ? PhoneInstallEnd::NoPhone : PhoneInstallEnd::Unauthorized;
    for (const auto& [serial, state] : phones) {
        if (state != "device")
            continue;
        const ToolResult installed = run(adb, {"-s", serial, "install", "-r", package});
        // adb of older releases exits 0 after a refusal and says "Failure [...]" instead.
        if (installed.end != ToolEnd::Exited || installed.exitCode != 0 || Contains(installed.output, "Failure")) {
            // The first refusal ends the loop. With phones A, B and C and B refusing, installedOn
            // holds A, refusedBy is B, and C is not tried.
            outcome.end = PhoneInstallEnd::Refused;
            outcome.refusedBy = serial;
            outcome.words = installed.output;
            return outcome;
        }
        outcome.end = PhoneInstallEnd::Installed;
        outcome.installedOn.push_back(serial);
    }
    return outcome;
}

std::string PhoneInstallHtml(const PhoneInstallOutcome& outcome, const AppState& state)
{
    switch (outcome.end) {
    case PhoneInstallEnd::NoAdb: return state.GetLangText("phone_no_adb");
    case PhoneInstallEnd::NoPhone: return state.GetLangText("phone_none");
    case PhoneInstallEnd::Unauthorized: return state.GetLangText("phone_unauthorized");
    case PhoneInstallEnd::Installed: {
        std::string serials;
        for (const std::string& serial : outcome.installedOn)
            serials += (serials.empty() ? "" : ", ") + EscapeHtml(serial);
        return state.GetLangText("phone_installed") + serials;
    }
    case PhoneInstallEnd::Refused: break;
    }
    // Reached for Refused alone, as the other cases return. Serial and output are escaped because
    // they come from outside; the language texts go in unescaped.
    return state.GetLangText("phone_refused") + (outcome.refusedBy.empty() ? "" : EscapeHtml(outcome.refusedBy))
        + "<pre class=\"words\">" + EscapeHtml(TrimControls(outcome.words)) + "</pre>";
}
