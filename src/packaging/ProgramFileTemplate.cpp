/*
 * Opens a sealed program file in memory and returns one entry of the ZIP archive inside it. The
 * file passes through three steps: it is read whole, Decrypt derives the keys and unseals the
 * archive, and ZipEntry extracts the entry. Each step runs only when the one before it gave a
 * value, so the caller sees one empty result whatever the cause. The plain archive is held only in
 * memory and is dropped when the entry has been copied out.
 */
#include "packaging/ProgramFileTemplate.h"

#include "foundation/AtomicFile.h"
#include "foundation/Text.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zip.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// The layout of ProgramFile.java.
constexpr std::size_t kKeyField = 32;
constexpr std::size_t kHeader = kKeyField + 8;
constexpr std::size_t kSalt = 16;
constexpr std::size_t kNonce = 12;
constexpr std::size_t kCheck = 16;
// The part before the ciphertext: a four-byte iteration count, salt, nonce and key check, 48 bytes
// together.
constexpr std::size_t kSealedHeader = 4 + kSalt + kNonce + kCheck;
constexpr std::size_t kTag = 16;
constexpr std::uint32_t kMostIterations = 10'000'000;

// Does no bounds check, so the caller must ensure that four bytes follow `at`. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended over the higher ones.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

std::array<unsigned char, 32> Hmac(const std::array<unsigned char, 32>& key, std::string_view text)
{
    std::array<unsigned char, 32> out{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
         out.data(), &length);
    return out;
}

std::optional<std::string> Decrypt(const std::string& file, const std::string& appid)
{
    if (file.size() < kHeader || file.compare(kKeyField, 4, "FVM1") != 0)
        return std::nullopt;
    const std::size_t publicSize = BigEndian(file, kKeyField + 4);
    // With a public part of 100 bytes, the sealed header starts at 140, the salt at 144, the nonce
    // at 160, the check at 172 and the ciphertext at 188, which is `prefix`.
    const std::size_t prefix = kHeader + publicSize + kSealedHeader;
    // This test must precede the reads and the subtraction below: it guarantees that the sealed
    // header and the tag fit, so sealedSize cannot wrap below zero.
    if (publicSize > (16u << 20) || prefix + kTag > file.size())
        return std::nullopt;
    const std::size_t sealedAt = kHeader + publicSize;
    const std::uint32_t iterations = BigEndian(file, sealedAt);
    // The count comes from the file, so the upper bound keeps a damaged value from stalling the
    // key derivation.
    if (iterations < 1 || iterations > kMostIterations)
        return std::nullopt;
    // The key field is trimmed, so padding around a shorter key does not alter the password.
    const std::string password = appid + "/" + TrimControls(std::string_view(file).substr(0, kKeyField));
    const auto* salt = reinterpret_cast<const unsigned char*>(file.data() + sealedAt + 4);
    const auto* nonce = salt + kSalt;
    const auto* check = nonce + kNonce;
    std::array<unsigned char, 32> master{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, kSalt, static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(master.size()), master.data()) != 1)
        return std::nullopt;
    // Two labels turn the one master value into two unrelated results: the cipher key, and a check
    // that detects a wrong password before anything is decrypted.
    const auto key = Hmac(master, "folvane fvm encryption key");
    if (std::memcmp(Hmac(master, "folvane fvm key check").data(), check, kCheck) != 0)
        return std::nullopt;  // issued for another application id
    const std::size_t sealedSize = file.size() - prefix - kTag;
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string plain(sealedSize + 16, '\0');
    int length = 0;
    int done = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    std::string tag = file.substr(file.size() - kTag);
    // The order matters: the nonce length is set before the nonce, and everything before the
    // ciphertext goes in first as authenticated data (null output), so a change in the header or
    // public part also fails the tag. Only the final call compares the tag, so the plain text must
    // not be used before it succeeds.
    if (!cipher || EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonce), nullptr) != 1
        || EVP_DecryptInit_ex(cipher.get(), nullptr, nullptr, key.data(), nonce) != 1
        || EVP_DecryptUpdate(cipher.get(), nullptr, &length, bytes, static_cast<int>(prefix)) != 1
        || EVP_DecryptUpdate(cipher.get(), out, &length, bytes + prefix, static_cast<int>(sealedSize)) != 1
        || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTag), tag.data()) != 1
        || EVP_DecryptFinal_ex(cipher.get(), out + length, &done) != 1)
        return std::nullopt;
    plain.resize(static_cast<std::size_t>(length + done));
    return plain;
}

std::optional<std::string> ZipEntry(const std::string& archiveBytes, const std::string& entry, std::size_t most)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller, so archiveBytes must outlive the archive opened on
    // it.
    zip_source_t* source = zip_source_buffer_create(archiveBytes.data(), archiveBytes.size(), 0, &error);
    if (!source)
        return std::nullopt;
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!opened) {
        // A successful open takes over the source; after a failed one it still has to be freed
        // here.
        zip_source_free(source);
        return std::nullopt;
    }
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(opened, zip_discard);
    zip_stat_t info;
    zip_stat_init(&info);
    // The size is checked before the allocation below, so an oversized entry costs no memory. An
    // entry of exactly `most` bytes is accepted.
    if (zip_stat(archive.get(), entry.c_str(), ZIP_FL_ENC_RAW, &info) != 0 || !(info.valid & ZIP_STAT_SIZE) || info.size > most)
        return std::nullopt;
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive.get(), entry.c_str(), ZIP_FL_ENC_RAW), zip_fclose);
    if (!file)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(info.size), '\0');
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
        return std::nullopt;
    return bytes;
}

}

std::optional<std::string> SealedTemplateEntry(const std::string& programFile, const std::string& appid, const std::string& entry,
                                               std::size_t most)
{
    const std::optional<std::string> file = ReadWholeFileOrNothing(programFile);
    const std::optional<std::string> archive = file ? Decrypt(*file, appid) : std::nullopt;
    return archive ? ZipEntry(*archive, entry, most) : std::nullopt;
}
