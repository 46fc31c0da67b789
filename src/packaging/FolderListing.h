#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One entry of a folder as the build's walks see it. A symbolic link is never a folder here:
// the walks remove links or pass them by, they never follow them.
struct FolderEntry {
    std::string name;
    bool isFolder = false;
    bool isRegularFile = false;
};

enum class HiddenEntries { Skip, Include };

// The entries of `folder`, sorted by name so that walks run in a stable order. Names that begin
// with "." are hidden: listed only when asked for. Gives nothing when the folder cannot be listed
// (for example when the path names no folder, or names a link to one).
std::optional<std::vector<FolderEntry>> ListEntries(const std::string& folder, HiddenEntries hidden);

// Calls `visit` with every regular file below `folder`, hidden ones included; links are neither
// followed nor visited. False when the walk could not go through the whole folder (or there is none).
bool ForEachRegularFileBelow(const std::string& folder,
                             const std::function<void(const std::filesystem::directory_entry&)>& visit);

inline std::optional<std::vector<FolderEntry>> ListVisibleEntries(const std::string& folder)
{
    return ListEntries(folder, HiddenEntries::Skip);
}
