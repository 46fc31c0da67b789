/*
 * Raises the version code in staged manifests and keeps the project in step. WalkStaging searches
 * the folders and hands a manifest's text to BumpVersionCode, which asks NextVersionCode for the
 * number, writes the file and stores the number in the project. The project is thus the running
 * counter: with 41 stored, two manifests get 42 and 43.
 */
#include "packaging/VersionCode.h"

#include "packaging/FolderListing.h"
#include "packaging/StagingFiles.h"
#include "foundation/KeyValueList.h"
#include "foundation/Text.h"

#include <charconv>
#include <functional>
#include <cstdint>

namespace {
constexpr std::string_view kVersionCodeMarker = "android:versionCode=\"";
constexpr std::string_view kVersionNameMarker = "android:versionName=\"";

// The text with the value of the first `marker"..."` replaced through `replace(oldValue)`.
std::string WithAttributeValue(const std::string& text, std::string_view marker,
                               const std::function<std::string(const std::string&)>& replace)
{
    const std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return text;
    const std::size_t valueStart = at + marker.size();
    const std::size_t closingQuote = text.find('"', valueStart);
    if (closingQuote == std::string::npos)
        return text;
    return text.substr(0, valueStart) + replace(text.substr(valueStart, closingQuote - valueStart)) + text.substr(closingQuote);
}

}

std::optional<std::int64_t> NextVersionCode(const std::string& stored)
{
    if (stored.empty())
        return 1;
    std::int64_t value = 0;
    const char* begin = stored.data();
    const char* end = begin + stored.size();
    // from_chars accepts no leading "+", so it is skipped here: "+5" gives 6.
    if (*begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be a number that fits 64 bits, so "12a" is refused. 2099999999 still
    // gives 2100000000, while 2100000000 gives nothing.
    if (begin == end || error != std::errc() || stop != end || value < 0 || value >= kMostVersionCode)
        return std::nullopt;
    return value + 1;
}

void WalkStaging(KeyValueList& project, const std::string& root, const std::string& folder, const std::string& versionName)
{
    auto entries = ListVisibleEntries(folder);
    if (!entries)
        return;
    // Holds back the subfolders alone; files directly in such a folder are still examined.
    const bool holdsBackSubfolders = ContainsNoCase(folder, root + "/bin/com") || ContainsNoCase(folder, root + "/res");
    for (const FolderEntry& entry : *entries) {
        const std::string path = folder + "/" + entry.name;
        if (entry.isFolder && !holdsBackSubfolders)
            WalkStaging(project, root, path, versionName);
        else if (entry.isRegularFile && ContainsNoCase(entry.name, "AndroidManifest.xml"))
            BumpVersionCode(project, path, ReadTextFile(path), versionName);
    }
}

void BumpVersionCode(KeyValueList& project, const std::string& path, const std::string& text, const std::string& versionName)
{
    std::size_t marker = text.find(kVersionCodeMarker);
    if (marker == std::string::npos)
        return;
    std::size_t valueStart = marker + kVersionCodeMarker.size();
    std::size_t closingQuote = text.find('"', valueStart);
    if (closingQuote == std::string::npos)
        return;
    const std::optional<std::int64_t> next = NextVersionCode(project.GetValue("versioncode"));
    if (!next)
        return;
    const std::string code = std::to_string(*next);
    const std::string withCode = text.substr(0, valueStart) + code + text.substr(closingQuote);
    // The name is replaced in a second pass over withCode, because a code of another length shifts
    // the positions found in text.
    WriteTextFile(WithAttributeValue(withCode, kVersionNameMarker,
                                     [&](const std::string& templateName) {
                                         // The configured name is escaped for the markup; the
                                         // template's name comes from the markup and stays as it
                                         // is. With code 7, "2.3" becomes "2.3.7" and an empty
                                         // name "1.0.7".
                                         if (!versionName.empty())
                                             return EscapeHtml(versionName);
                                         return (templateName.empty() ? std::string("1.0") : templateName) + "." + code;
                                     }),
                  path);
    // Stored after the write, so a write that throws leaves the old code in the project.
    project.SetValue("versioncode", code);
}
