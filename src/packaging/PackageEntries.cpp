#include "packaging/PackageEntries.h"

#include "packaging/FolderListing.h"
#include "foundation/Text.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string_view>
#include <zip.h>

namespace fs = std::filesystem;

namespace {
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive OpenArchive(const std::string& path, int flags)
{
    int error = 0;
    return Archive(zip_open(path.c_str(), flags, &error));
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}
}

std::optional<std::set<std::string>> PackageEntryNames(const std::string& archive)
{
    Archive zip = OpenArchive(archive, ZIP_RDONLY);
    if (!zip)
        return std::nullopt;
    std::set<std::string> names;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
        if (name)
            names.insert(name);
    }
    return names;
}

bool IsStoredUncompressed(const std::string& entryName)
{
    static constexpr std::array<const char*, 11> kCompressedFormats{
        ".jpg", ".jpeg", ".png", ".gif", ".webp", ".mp3", ".ogg", ".zip", ".m4a", ".mp4", ".aac"};
    if (EqualsNoCase(entryName, "resources.arsc"))
        return true;
    return std::any_of(kCompressedFormats.begin(), kCompressedFormats.end(),
                       [&](const char* extension) { return EndsWithNoCase(entryName, extension); });
}

std::optional<std::vector<std::string>> MoveCompressedFormatsInto(const std::string& archive, const std::string& folder)
{
    Archive zip = OpenArchive(archive, 0);
    if (!zip)
        return std::nullopt;
    const zip_int64_t resources = zip_name_locate(zip.get(), "resources.arsc", ZIP_FL_ENC_RAW);
    if (resources >= 0 && zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(resources), ZIP_CM_STORE, 0) != 0)
        return std::nullopt;
    std::vector<fs::path> files;
    const bool listed = ForEachRegularFileBelow(folder, [&](const fs::directory_entry& entry) {
        if (IsStoredUncompressed(entry.path().filename().string()))
            files.push_back(entry.path());
    });
    if (!listed)
        return std::nullopt;
    std::vector<std::string> moved;
    for (const fs::path& file : files) {
        const std::string name = file.lexically_relative(folder).generic_string();
        zip_source_t* source = zip_source_file(zip.get(), file.c_str(), 0, -1);
        const zip_int64_t index = source ? zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            return std::nullopt;
        }
        if (zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
            return std::nullopt;
        moved.push_back(name);
    }
    if (zip_close(zip.get()) != 0)
        return std::nullopt;
    (void)zip.release();
    std::error_code ignored;
    for (const fs::path& file : files)
        fs::remove(file, ignored);
    return moved;
}
