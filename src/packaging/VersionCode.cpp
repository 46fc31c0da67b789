#include "packaging/VersionCode.h"

#include "packaging/FolderListing.h"
#include "packaging/StagingFiles.h"
#include "project/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/Text.h"

#include <charconv>
#include <cstdint>

namespace {
constexpr std::string_view kVersionCodeMarker = "android:versionCode=\"";

std::int64_t NextVersionCode(const std::string& current)
{
    std::int32_t value = 0;
    const char* begin = current.data();
    const char* end = begin + current.size();
    if (!current.empty() && *begin == '+')
        ++begin;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (current.empty() || error != std::errc() || stop != end)
        return 1;
    return std::int64_t{value} + 1;
}
}

void WalkStaging(AppState& state, const std::string& root, const std::string& folder)
{
    auto entries = ListVisibleEntries(folder);
    if (!entries)
        return;
    const bool holdsBackSubfolders = ContainsNoCase(folder, root + "/bin/com") || ContainsNoCase(folder, root + "/res");
    for (const FolderEntry& entry : *entries) {
        const std::string path = folder + "/" + entry.name;
        if (entry.isFolder && !holdsBackSubfolders)
            WalkStaging(state, root, path);
        else if (entry.isRegularFile && ContainsNoCase(entry.name, "AndroidManifest.xml"))
            BumpVersionCode(state, path, ReadTextFile(path));
    }
}

void BumpVersionCode(AppState& state, const std::string& path, const std::string& text)
{
    std::size_t marker = text.find(kVersionCodeMarker);
    if (marker == std::string::npos)
        return;
    std::size_t valueStart = marker + kVersionCodeMarker.size();
    std::size_t closingQuote = text.find('"', valueStart);
    if (closingQuote == std::string::npos)
        return;
    const std::string code = std::to_string(NextVersionCode(state.Project.GetValue("versioncode")));
    WriteTextFile(text.substr(0, valueStart) + code + text.substr(closingQuote), path);
    state.Project.SetValue("versioncode", code);
    SaveProject(state);
}
