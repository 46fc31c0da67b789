/*
 * Keeps one compiled folder on disk, named by the digest of its inputs, for threads to share.
 * SourcesDigest makes that name; Use compiles when it differs from the one held, then runs the
 * caller's task on the folder. A shared mutex lets uses overlap but keeps a compile, which deletes
 * the previous folder, apart from them.
 */
#include "CompiledTemplate.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

CompiledTemplate::CompiledTemplate(fs::path folder) : folder_(std::move(folder))
{
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::create_directories(folder_);
}

CompiledTemplate::~CompiledTemplate()
{
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void CompiledTemplate::Use(const std::string& digest, const FolderTask& compile, const FolderTask& use)
{
    for (;;) {
        {
            // Held while use runs, so the folder cannot be deleted under it; use must not call
            // back into Use, which may want the exclusive lock.
            std::shared_lock reading(mutex_);
            if (digest_ == digest) {
                use(folder_ / digest_);
                return;
            }
        }
        std::unique_lock writing(mutex_);
        // Another thread may have compiled this digest between the two locks.
        if (digest_ == digest)
            continue;
        std::error_code ignored;
        if (!digest_.empty())
            fs::remove_all(folder_ / digest_, ignored);
        // Cleared before compiling, so that after a throw no digest names a deleted folder and the
        // next call compiles afresh.
        digest_.clear();
        const fs::path made = folder_ / digest;
        fs::remove_all(made, ignored);
        try {
            compile(made);
        } catch (...) {
            fs::remove_all(made, ignored);
            throw;
        }
        // The next round takes the shared lock; if another digest gets in between, this one is
        // compiled again.
        digest_ = digest;
    }
}

namespace {

class Digest {
public:
    Digest()
    {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium cannot start");
        crypto_generichash_init(&state_, nullptr, 0, crypto_generichash_BYTES);
    }
    // Each part with its length, so that no two lists of parts hash alike.
    void Add(std::string_view part)
    {
        // "ab", "c" is hashed as 2:ab1:c, but "a", "bc" as 1:a2:bc.
        const std::string length = std::to_string(part.size()) + ":";
        crypto_generichash_update(&state_, reinterpret_cast<const unsigned char*>(length.data()), length.size());
        crypto_generichash_update(&state_, reinterpret_cast<const unsigned char*>(part.data()), part.size());
    }
    std::string Hex()
    {
        unsigned char bytes[crypto_generichash_BYTES];
        crypto_generichash_final(&state_, bytes, sizeof bytes);
        char hex[2 * sizeof bytes + 1];
        sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
        return hex;
    }

private:
    crypto_generichash_state state_;
};

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

}

std::string SourcesDigest(const fs::path& sources, const std::vector<fs::path>& others)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, and the digest depends on order.
    std::sort(files.begin(), files.end());
    Digest digest;
    for (const fs::path& file : files) {
        digest.Add(fs::relative(file, sources).string());
        digest.Add(FileBytes(file));
    }
    for (const fs::path& other : others) {
        std::error_code sizeError;
        std::error_code timeError;
        const auto size = fs::file_size(other, sizeError);
        const auto time = fs::last_write_time(other, timeError);
        digest.Add(other.string());
        // These files are not read: a new size or time, or appearing or vanishing, changes the
        // digest.
        digest.Add(sizeError || timeError ? "missing" : std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count()));
    }
    return digest.Hex();
}
