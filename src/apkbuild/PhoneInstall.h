#pragma once

#include "foundation/Environment.h"
#include "toolrun/ToolResult.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct AppState;

// Putting a finished package on the phones connected by USB, with Android's adb (Debian package
// adb): the phones are listed (`adb devices`), and each one ready gets `adb -s SERIAL install -r`.
enum class PhoneInstallEnd {
    NoAdb,         // adb is not installed (not on the PATH)
    NoPhone,       // adb answered and no phone is connected
    Unauthorized,  // phones are connected, none of them allows this computer yet (or is offline)
    Installed,     // installed on every phone that was ready
    Refused,       // adb or a phone refused (the phone's or adb's own words in `words`)
};

struct PhoneInstallOutcome {
    PhoneInstallEnd end = PhoneInstallEnd::NoAdb;
    std::vector<std::string> installedOn;  // serials
    std::string refusedBy;                 // the serial that refused, empty when adb itself failed
    std::string words;                     // adb's own output of the failed run
};

// Runs adb with the arguments to its end; tests and the window give their own waiting.
using AdbRunner = std::function<ToolResult(const std::string& adb, const std::vector<std::string>& arguments)>;

// The full path of `name` in the PATH's folders (executable files only); empty when none.
std::string FindOnPath(const std::string& name, const Environment& getEnvironment);

// adb on the PATH, else in the platform-tools of the SDK that ANDROID_HOME or ANDROID_SDK_ROOT
// names, else in ~/Android/Sdk (where Android Studio installs it); empty when there is none.
std::string FindAdb(const Environment& getEnvironment);

// Each line "SERIAL<TAB>STATE" of `adb devices` after its heading, as serial and state.
std::vector<std::pair<std::string, std::string>> ParseAdbDevices(const std::string& output);

PhoneInstallOutcome InstallOnPhones(const std::string& package, const Environment& getEnvironment, const AdbRunner& run);

// The outcome in the interface language, for the main page (HTML; adb's words escaped).
std::string PhoneInstallHtml(const PhoneInstallOutcome& outcome, const AppState& state);
