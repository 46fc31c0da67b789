#include "apkbuild/DexCache.h"

#include "foundation/AtomicFile.h"
#include "packaging/FolderListing.h"
#include "packaging/JarClassPath.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kDigestBytes = 32;

std::optional<std::string> IdentityOf(const std::string& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return file + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

// SHA-256 over pieces, each with its length before it, so that no two lists of pieces feed the same bytes.
class PieceDigest {
public:
    PieceDigest() : context_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(context_, EVP_sha256(), nullptr); }
    ~PieceDigest() { EVP_MD_CTX_free(context_); }
    PieceDigest(const PieceDigest&) = delete;
    PieceDigest& operator=(const PieceDigest&) = delete;

    void Feed(const std::string& piece)
    {
        const std::string length = std::to_string(piece.size()) + ":";
        EVP_DigestUpdate(context_, length.data(), length.size());
        EVP_DigestUpdate(context_, piece.data(), piece.size());
    }

    std::string Finish()
    {
        unsigned char digest[kDigestBytes];
        EVP_DigestFinal_ex(context_, digest, nullptr);
        return std::string(reinterpret_cast<const char*>(digest), kDigestBytes);
    }

private:
    EVP_MD_CTX* context_;
};

std::string DigestOf(const std::string& bytes)
{
    PieceDigest digest;
    digest.Feed(bytes);
    return digest.Finish();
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

fs::path KeptFile(const std::string& key, const std::string& keptFolder)
{
    return fs::path(keptFolder) / (Hex(key) + ".dex");
}

// What a kept file leads with: the key it was kept under, framed by its length, then the dex's digest.
std::string KeptHeader(const std::string& key, const std::string& dex)
{
    return std::to_string(key.size()) + ":" + key + DigestOf(dex);
}

// A folder of this user's own, not a link to somewhere else: a link could lead the next build to
// another app's conversions, or a write to another place.
bool IsOwnFolder(const std::string& folder)
{
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// The dex a kept file holds, when it names the key it was found under and its digest still
// matches it: a file copied or linked from another key's place is no conversion of this key.
std::optional<std::string> ReadKept(const std::string& key, const fs::path& file)
{
    std::optional<std::string> kept = ReadOwnFileOrNothing(file.string());
    const std::string keyFrame = std::to_string(key.size()) + ":" + key;
    const std::size_t headerBytes = keyFrame.size() + kDigestBytes;
    if (!kept || kept->size() < headerBytes || kept->compare(0, keyFrame.size(), keyFrame) != 0)
        return std::nullopt;
    std::string dex = kept->substr(headerBytes);
    if (kept->compare(keyFrame.size(), kDigestBytes, DigestOf(dex)) != 0)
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

DexCache::DexCache(std::string keptFolder) : keptFolder_(std::move(keptFolder))
{
}

std::optional<std::string> DexCache::KeyOf(const std::string& converterJar, const std::string& folder)
{
    const std::optional<std::string> converter = IdentityOf(converterJar);
    if (!converter)
        return std::nullopt;
    std::vector<fs::path> classes;
    const bool walked = ForEachRegularFileBelow(folder, [&](const fs::directory_entry& entry) {
        if (entry.path().extension() == ".class")
            classes.push_back(entry.path());
    });
    if (!walked)
        return std::nullopt;
    std::sort(classes.begin(), classes.end());
    PieceDigest digest;
    digest.Feed(*converter);
    // The libraries the converter runs with make its output as much as its own classes do.
    for (const std::string& library : JarClassPath(converterJar))
        digest.Feed(IdentityOf(library).value_or(library + " absent"));
    for (const fs::path& file : classes) {
        std::optional<std::string> bytes = ReadWholeFileOrNothing(file.string());
        if (!bytes)
            return std::nullopt;
        digest.Feed(file.lexically_relative(folder).generic_string());
        digest.Feed(*bytes);
    }
    return digest.Finish();
}

bool DexCache::WriteKept(const std::string& key, const std::string& dexFile)
{
    if (!last_ || last_->first != key) {
        if (keptFolder_.empty() || !IsOwnFolder(keptFolder_))
            return false;
        const fs::path file = KeptFile(key, keptFolder_);
        std::optional<std::string> dex = ReadKept(key, file);
        if (!dex)
            return false;
        std::error_code error;
        fs::last_write_time(file, fs::file_time_type::clock::now(), error);
        last_.emplace(key, std::move(*dex));
    }
    std::ofstream out(dexFile, std::ios::binary | std::ios::trunc);
    out.write(last_->second.data(), static_cast<std::streamsize>(last_->second.size()));
    out.close();
    return out.good();
}

void DexCache::Keep(const std::string& key, const std::string& dexFile)
{
    std::optional<std::string> dex = ReadWholeFileOrNothing(dexFile);
    if (!dex)
        return;
    if (!keptFolder_.empty())
        KeepInFolder(key, *dex);
    last_.emplace(key, std::move(*dex));
}

void DexCache::KeepInFolder(const std::string& key, const std::string& dex) const
{
    // What the next window converts from: only the folder's owner may read or change it.
    std::error_code error;
    if (fs::create_directory(keptFolder_, error))
        fs::permissions(keptFolder_, fs::perms::owner_all, error);
    if (!IsOwnFolder(keptFolder_))
        return;
    try {
        const fs::path file = KeptFile(key, keptFolder_);
        // Whatever is in its place goes first: a link there is replaced, never written through.
        fs::remove(file, error);
        WriteFileAtomically(file.string(), KeptHeader(key, dex) + dex, 0600, true);
        RemoveLeastRecentlyUsed(keptFolder_, file);
    } catch (const std::exception&) {
        // A folder that cannot be written keeps nothing; this window still does.
    }
}
