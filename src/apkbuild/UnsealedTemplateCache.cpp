/*
 * Holds in memory the files that one unsealing wrote and writes them out again when the same
 * inputs return. KeyOf describes the inputs and WriteKept tries the kept entry. Around a real
 * unsealing, ListingOf has to run before it and Keep after it, because Keep finds the written
 * files by comparing the folder with that earlier listing. The one shared state is last_, which
 * pairs a key with relative paths and whole file contents.
 */
#include "apkbuild/UnsealedTemplateCache.h"

#include "foundation/AtomicFile.h"
#include "packaging/FolderListing.h"

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// The values with each mention of folder in place of a mark that no path holds.
std::vector<std::string> WithoutFolder(std::vector<std::string> values, const std::string& folder)
{
    for (std::string& value : values) {
        // With the folder "/tmp/s1", "/tmp/s1/assets" becomes the mark plus "/assets", the same as
        // for a build in "/tmp/s2". An empty folder must be left out: it matches at every
        // position, and each replacement would lengthen the value, so the loop would not end.
        for (std::size_t at = value.find(folder); !folder.empty() && at != std::string::npos; at = value.find(folder, at + 1))
            value.replace(at, folder.size(), 1, '\0');
    }
    return values;
}

std::pair<long long, long long> TimeAndSize(const fs::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return {-1, -1};
    // Whole nanoseconds, so that two writes within one second can still differ: 5 s and 20 ns make
    // 5000000020.
    return {static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
            static_cast<long long>(info.st_size)};
}
}

std::optional<UnsealedTemplateCache::Key> UnsealedTemplateCache::KeyOf(const ToolCommand& unseal, const std::string& programFile,
                                                                      const std::string& stagingFolder)
{
    std::optional<std::string> bytes = ReadWholeFileOrNothing(programFile);
    if (!bytes)
        return std::nullopt;
    return Key{std::move(*bytes), WithoutFolder(unseal.arguments, stagingFolder), WithoutFolder(unseal.environment, stagingFolder)};
}

UnsealedTemplateCache::Listing UnsealedTemplateCache::ListingOf(const std::string& stagingFolder)
{
    Listing listing;
    ForEachRegularFileBelow(stagingFolder, [&](const fs::directory_entry& entry) {
        // Keep forms its paths in the same way; the two must stay alike or its lookups would miss.
        listing[entry.path().lexically_relative(stagingFolder).generic_string()] = TimeAndSize(entry.path());
    });
    return listing;
}

bool UnsealedTemplateCache::WriteKept(const Key& key, const std::string& stagingFolder) const
{
    if (!last_ || last_->first != key)
        return false;
    for (const auto& [path, bytes] : last_->second) {
        const fs::path target = fs::path(stagingFolder) / path;
        std::error_code error;
        // The error is not looked at, because a missing folder makes the open below fail and
        // good() then reports it.
        fs::create_directories(target.parent_path(), error);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so it has to come before the check for a full disk to be
        // noticed.
        out.close();
        if (!out.good())
            return false;
    }
    return true;
}

void UnsealedTemplateCache::Keep(Key key, const std::string& stagingFolder, const Listing& before)
{
    std::vector<std::pair<std::string, std::string>> files;
    bool readable = true;
    const bool walked = ForEachRegularFileBelow(stagingFolder, [&](const fs::directory_entry& entry) {
        const std::string path = entry.path().lexically_relative(stagingFolder).generic_string();
        const auto earlier = before.find(path);
        // Same time and size means the file was there before and is not part of the template.
        if (earlier != before.end() && earlier->second == TimeAndSize(entry.path()))
            return;
        std::optional<std::string> bytes = ReadWholeFileOrNothing(entry.path().string());
        if (!bytes)
            readable = false;
        else
            files.emplace_back(path, std::move(*bytes));
    });
    // An incomplete set would later be written out as if it were the whole template, so any
    // failure also drops the entry kept earlier.
    if (walked && readable)
        last_.emplace(std::move(key), std::move(files));
    else
        last_.reset();
}
