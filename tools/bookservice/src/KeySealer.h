#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Seals the applications' keystores and passwords in the store under the service key, which is
// kept outside the database (a file or the environment), so that a copy of the store or of its
// backups gives away no key. XChaCha20-Poly1305 from libsodium, bound to the application id, so
// a sealed key moved to another id does not open. Values stored before a service key was given
// stay as they are and are read as they are.
class KeySealer {
public:
    // Without a key: seals nothing and opens only unsealed values.
    KeySealer() = default;
    // Throws std::invalid_argument unless key is 64 hexadecimal characters (32 bytes).
    explicit KeySealer(std::string_view hexKey);

    bool HasKey() const { return key_.has_value(); }
    // Bytes for a binary column, or text (hexadecimal) for a text column.
    std::string Seal(std::string_view plain, std::string_view appId) const;
    std::string SealText(std::string_view plain, std::string_view appId) const;
    // Throws std::runtime_error when a sealed value cannot be opened (no key, another key, altered).
    std::string Open(std::string_view stored, std::string_view appId) const;
    std::string OpenText(std::string_view stored, std::string_view appId) const;

private:
    std::optional<std::vector<unsigned char>> key_;
};

// The service key from a file (owner-only) or, when file is empty, the environment variable
// FOLVANE_BOOKSERVICE_KEY; a sealer without key when neither is given. Throws
// std::runtime_error when the file is unreadable, readable by others, or holds no key.
KeySealer LoadKeySealer(const std::filesystem::path& file);

// Writes a new random service key into a new owner-only file.
void WriteNewServiceKey(const std::filesystem::path& file);
