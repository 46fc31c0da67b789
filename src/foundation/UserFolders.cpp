/*
 * Decides where settings, documents and state are kept, from a mark file beside the executable and
 * from environment variables read through the lookup passed in. Without the mark, all three are
 * the application folder and the environment is not consulted. With it, each folder comes from its
 * XDG setting or a default under the home folder. UserFoldersOf returns folders ending in a slash,
 * ready for a file name, while UserDocumentsFolder strips it.
 */
#include "foundation/UserFolders.h"

#include "foundation/FileTests.h"

#include <fstream>

namespace {

std::string Home(const Environment& environment)
{
    const char* home = environment("HOME");
    // An unset or relative HOME becomes the root, so paths built on it stay absolute.
    return home != nullptr && *home == '/' ? home : "/";
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// An XDG base folder: the variable when it holds an absolute path (XDG ignores a
// relative one), else its default under the home folder.
std::string BaseFolder(const Environment& environment, const char* variable, const char* fallback)
{
    const char* value = environment(variable);
    if (value != nullptr && *value == '/')
        return WithSlash(value);
    return WithSlash(WithSlash(Home(environment)) + fallback);
}

// A value of user-dirs.dirs as the shell reads it: quotes dropped, backslash escapes undone.
std::string ShellWord(const std::string& text)
{
    std::string word;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '\\' && i + 1 < text.size())
            word += text[++i];
        else if (!quoted && (c == ' ' || c == '\t' || c == '#'))
            break;
        else
            word += c;
    }
    return word;
}

}

bool IsInstalledCopy(const std::string& appDir)
{
    return IsExistingFile(WithSlash(appDir) + kInstallMark);
}

std::string UserDocumentsFolder(const Environment& environment)
{
    const std::string home = Home(environment);
    // If the file cannot be opened, the loop below reads no line and the default applies.
    std::ifstream dirs(BaseFolder(environment, "XDG_CONFIG_HOME", ".config") + "user-dirs.dirs");
    std::string found;
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = ShellWord(line.substr(key.size()));
        // The test of the sixth character keeps a name such as $HOMEWORK from being taken for
        // $HOME.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        // Relative values are ignored, and a later valid line overrides an earlier one.
        if (!value.empty() && value.front() == '/')
            found = value;
    }
    if (found.empty())
        found = WithSlash(home) + "Documents";
    // The size test keeps the root folder "/" from becoming empty.
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    return found;
}

UserFolders UserFoldersOf(const std::string& appDir, const Environment& environment)
{
    if (!IsInstalledCopy(appDir))
        return {WithSlash(appDir), WithSlash(appDir), WithSlash(appDir)};
    // The values fill UserFolders by position: config, documents, state.
    return {BaseFolder(environment, "XDG_CONFIG_HOME", ".config") + "folvane/",
            WithSlash(UserDocumentsFolder(environment)) + "Folvane/",
            BaseFolder(environment, "XDG_STATE_HOME", ".local/state") + "folvane/"};
}
