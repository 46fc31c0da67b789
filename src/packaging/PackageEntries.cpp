#include "packaging/PackageEntries.h"

#include "foundation/Text.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <zip.h>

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

bool StoreCompressedFormats(const std::string& archive)
{
    Archive zip = OpenArchive(archive, 0);
    if (!zip)
        return false;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const zip_uint64_t entry = static_cast<zip_uint64_t>(index);
        const char* name = zip_get_name(zip.get(), entry, ZIP_FL_ENC_RAW);
        if (name && IsStoredUncompressed(name) && zip_set_file_compression(zip.get(), entry, ZIP_CM_STORE, 0) != 0)
            return false;
    }
    if (zip_close(zip.get()) != 0)
        return false;
    (void)zip.release();
    return true;
}
