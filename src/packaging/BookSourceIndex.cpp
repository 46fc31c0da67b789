#include "packaging/BookSourceIndex.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
// After the two paths: the book's size and time, the method, CRC, sizes and data offset, and the
// SHA-256 of the packed bytes.
constexpr std::size_t kFixedRecordBytes = 8 + 8 + 4 + 8 + 8 + 8 + 8 + 32;

// A big-endian length, then that many bytes of UTF-8 (Java's DataOutputStream.writeInt).
bool ReadPath(const std::string& index, std::size_t& at, std::string& path)
{
    if (index.size() - at < 4)
        return false;
    std::size_t length = 0;
    for (int i = 0; i < 4; ++i)
        length = (length << 8) | static_cast<unsigned char>(index[at++]);
    if (index.size() - at < length)
        return false;
    path = index.substr(at, length);
    at += length;
    return true;
}
}

std::optional<std::vector<std::string>> IndexedBookFilesBelow(const std::string& index, const std::string& folder)
{
    std::error_code error;
    if (!fs::exists(index, error))
        return error ? std::nullopt : std::optional<std::vector<std::string>>(std::vector<std::string>{});
    const std::string realFolder = fs::canonical(folder, error).string() + "/";
    std::ifstream in(index, std::ios::binary);
    if (error || !in)
        return std::nullopt;
    const std::string records{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    std::vector<std::string> files;
    std::string path;
    std::string book;
    for (std::size_t at = 0; at < records.size(); at += kFixedRecordBytes) {
        if (!ReadPath(records, at, path) || !ReadPath(records, at, book) || records.size() - at < kFixedRecordBytes ||
            path.rfind(realFolder, 0) != 0)
            return std::nullopt;
        files.push_back(folder + "/" + path.substr(realFolder.size()));
    }
    return files;
}
