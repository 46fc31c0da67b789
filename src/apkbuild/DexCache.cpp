#include "apkbuild/DexCache.h"

#include "foundation/AtomicFile.h"
#include "packaging/FolderListing.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kDigestBytes = 32;

std::optional<std::string> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> IdentityOf(const std::string& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return file + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

// Feeds the digest a piece with its length before it, so that no two lists of pieces feed the same bytes.
void FeedPiece(EVP_MD_CTX* context, const std::string& piece)
{
    const std::string length = std::to_string(piece.size()) + ":";
    EVP_DigestUpdate(context, length.data(), length.size());
    EVP_DigestUpdate(context, piece.data(), piece.size());
}

std::string Sha256(const std::vector<const std::string*>& pieces)
{
    unsigned char digest[kDigestBytes];
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_sha256(), nullptr);
    for (const std::string* piece : pieces)
        FeedPiece(context, *piece);
    EVP_DigestFinal_ex(context, digest, nullptr);
    EVP_MD_CTX_free(context);
    return std::string(reinterpret_cast<const char*>(digest), kDigestBytes);
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

fs::path KeptFile(const DexCache::Inputs& inputs, const std::string& keptFolder)
{
    std::vector<const std::string*> pieces{&inputs.converter};
    for (const auto& [path, bytes] : inputs.classes) {
        pieces.push_back(&path);
        pieces.push_back(&bytes);
    }
    return fs::path(keptFolder) / (Hex(Sha256(pieces)) + ".dex");
}

// The dex a kept file holds, when its leading digest still matches it.
std::optional<std::string> ReadKept(const fs::path& file)
{
    std::optional<std::string> kept = ReadBytes(file);
    if (!kept || kept->size() < kDigestBytes)
        return std::nullopt;
    std::string dex = kept->substr(kDigestBytes);
    if (Sha256({&dex}) != kept->substr(0, kDigestBytes))
        return std::nullopt;
    return dex;
}

// Leaves the folder the kKeptFiles most recently used conversions, `fresh` among them whatever
// its time says: the clock's tick may give files written together the same time.
void RemoveLeastRecentlyUsed(const fs::path& keptFolder, const fs::path& fresh)
{
    std::vector<std::pair<fs::file_time_type, fs::path>> others;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(keptFolder, error)) {
        if (entry.path().extension() == ".dex" && entry.path() != fresh && entry.is_regular_file(error))
            others.emplace_back(entry.last_write_time(error), entry.path());
    }
    if (others.size() < DexCache::kKeptFiles)
        return;
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = DexCache::kKeptFiles - 1; i < others.size(); ++i)
        fs::remove(others[i].second, error);
}
}

std::optional<DexCache::Inputs> DexCache::InputsOf(const std::string& converterJar, const std::string& folder)
{
    Inputs inputs;
    const std::optional<std::string> converter = IdentityOf(converterJar);
    if (!converter)
        return std::nullopt;
    inputs.converter = *converter;
    bool readable = true;
    const bool walked = ForEachRegularFileBelow(folder, [&](const fs::directory_entry& entry) {
        if (entry.path().extension() != ".class")
            return;
        std::optional<std::string> bytes = ReadBytes(entry.path());
        if (!bytes)
            readable = false;
        else
            inputs.classes.emplace_back(entry.path().lexically_relative(folder).generic_string(), std::move(*bytes));
    });
    if (!walked || !readable)
        return std::nullopt;
    std::sort(inputs.classes.begin(), inputs.classes.end());
    return inputs;
}

DexCache::DexCache(std::string keptFolder) : keptFolder_(std::move(keptFolder))
{
}

bool DexCache::WriteKept(const Inputs& inputs, const std::string& dexFile)
{
    if (!last_ || last_->first != inputs) {
        if (keptFolder_.empty())
            return false;
        const fs::path file = KeptFile(inputs, keptFolder_);
        std::optional<std::string> dex = ReadKept(file);
        if (!dex)
            return false;
        std::error_code error;
        fs::last_write_time(file, fs::file_time_type::clock::now(), error);
        last_.emplace(inputs, std::move(*dex));
    }
    std::ofstream out(dexFile, std::ios::binary | std::ios::trunc);
    out.write(last_->second.data(), static_cast<std::streamsize>(last_->second.size()));
    out.close();
    return out.good();
}

void DexCache::Keep(Inputs inputs, const std::string& dexFile)
{
    std::optional<std::string> dex = ReadBytes(dexFile);
    if (!dex)
        return;
    if (!keptFolder_.empty())
        KeepInFolder(inputs, *dex);
    last_.emplace(std::move(inputs), std::move(*dex));
}

void DexCache::KeepInFolder(const Inputs& inputs, const std::string& dex) const
{
    // What the next window converts from: only the folder's owner may read or change it.
    std::error_code error;
    if (fs::create_directory(keptFolder_, error))
        fs::permissions(keptFolder_, fs::perms::owner_all, error);
    try {
        const fs::path file = KeptFile(inputs, keptFolder_);
        WriteFileAtomically(file.string(), Sha256({&dex}) + dex, 0600, true);
        RemoveLeastRecentlyUsed(keptFolder_, file);
    } catch (const std::exception&) {
        // A folder that cannot be written keeps nothing; this window still does.
    }
}
