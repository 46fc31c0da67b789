#include "cli/WindowArguments.h"

#include "cli/CommandLineBuild.h"
#include "foundation/AppState.h"
#include "foundation/ErrorBox.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {
constexpr int kWrongCommandLine = 2;

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}
}

WindowArguments ParseWindowArguments(const std::vector<std::string>& words)
{
    WindowArguments arguments;
    bool onlyFiles = false;
    for (const std::string& word : words) {
        if (!onlyFiles && word == "--") {
            onlyFiles = true;
        } else if ((onlyFiles || !word.starts_with("-")) && arguments.project.empty()) {
            arguments.project = std::filesystem::absolute(word).lexically_normal().string();
        } else if (!arguments.unknownOption) {
            arguments.unknownOption = word;
        }
    }
    return arguments;
}

bool HasDisplay()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int RefuseWindowCommandLine(const std::string& key, const std::string& word)
{
    AppState state;
    try {
        LoadCommandLineSettings(state);
    } catch (const std::exception& error) {
        std::cerr << ErrorBoxText(error.what()) << '\n';
    }
    std::cerr << state.GetLangText(key) << word << '\n';
    for (const char* usage : {"cli_help_window", "cli_usage"})
        std::cerr << state.GetLangText(usage) << '\n';
    return kWrongCommandLine;
}
