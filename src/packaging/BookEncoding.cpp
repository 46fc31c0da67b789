#include "packaging/BookEncoding.h"

#include "foundation/Text.h"
#include "foundation/TextEncoding.h"

#include <zip.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Enough of each file for the detector to be sure, and few enough files that a big book is read in a blink.
constexpr std::size_t kSampleBytes = 64 * 1024;
constexpr std::size_t kMostFiles = 16;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

bool EndsWithNoCase(const std::string& name, std::string_view ending)
{
    return name.size() >= ending.size() && EqualsNoCase(std::string_view(name).substr(name.size() - ending.size()), ending);
}

// The start of an entry's bytes, and whether the entry goes on beyond them.
std::pair<std::string, bool> Sample(zip_t* archive, zip_uint64_t index)
{
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file)
        return {};
    std::string bytes(kSampleBytes, '\0');
    const zip_int64_t read = zip_fread(file.get(), bytes.data(), bytes.size());
    if (read < 0)
        return {};
    bytes.resize(static_cast<std::size_t>(read));
    char more = 0;
    return {bytes, bytes.size() == kSampleBytes && zip_fread(file.get(), &more, 1) == 1};
}

}

std::string TextBookEncoding(const std::string& path)
{
    int error = 0;
    const std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!archive)
        return {};
    std::vector<zip_uint64_t> texts;
    std::vector<zip_uint64_t> files;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
        const std::string name = raw ? raw : "";
        // An EPUB in a ZIP: the reader app opens it as one.
        if (name == "META-INF/container.xml" || EndsWithNoCase(name, ".opf"))
            return {};
        if (name.empty() || name.ends_with('/'))
            continue;
        (EndsWithNoCase(name, ".txt") ? texts : files).push_back(static_cast<zip_uint64_t>(index));
    }
    const std::vector<zip_uint64_t>& read = texts.empty() ? files : texts;
    std::map<std::string, std::size_t> votes;
    std::string found;
    for (std::size_t n = 0; n < read.size() && n < kMostFiles; ++n) {
        const auto [bytes, cut] = Sample(archive.get(), read[n]);
        const std::string encoding = DetectTextEncoding(bytes, cut);
        if (encoding.empty())
            continue;
        if (++votes[encoding] > votes[found] || found.empty())
            found = encoding;
    }
    return found;
}
