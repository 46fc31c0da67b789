/*
 * Reads entry names or one entry's bytes from a ZIP archive through libzip. Each call opens the
 * archive read-only for itself, and an archive that cannot be opened gives nothing.
 */
#include "packaging/PackageEntries.h"

#include <memory>
#include <zip.h>

namespace {
struct ArchiveCloser {
    // zip_discard closes the archive without writing anything back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive OpenArchive(const std::string& path, int flags)
{
    int error = 0;
    return Archive(zip_open(path.c_str(), flags, &error));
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
        // Takes names as stored, without character set conversion; a name libzip cannot give is
        // skipped.
        const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
        if (name)
            names.insert(name);
    }
    return names;
}

std::optional<std::string> PackageEntryBytes(const std::string& archive, const std::string& name, std::size_t most)
{
    Archive zip = OpenArchive(archive, ZIP_RDONLY);
    if (!zip)
        return std::nullopt;
    zip_stat_t info;
    zip_stat_init(&info);
    // The recorded size is checked against `most` before the buffer is allocated.
    if (zip_stat(zip.get(), name.c_str(), ZIP_FL_ENC_RAW, &info) != 0 || !(info.valid & ZIP_STAT_SIZE) || info.size > most)
        return std::nullopt;
    // Declared after `zip`, so it is closed before the archive it belongs to.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(zip.get(), name.c_str(), ZIP_FL_ENC_RAW), zip_fclose);
    if (!file)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(info.size), '\0');
    // A short or failed read gives nothing, never partial bytes.
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
        return std::nullopt;
    return bytes;
}
