#pragma once

#include <string>
#include <string_view>

// Publisher names and passwords, and what is kept of them: passwords as Argon2id hashes
// (libsodium's interactive cost: 64 MiB and a fraction of a second each), session tokens as
// random text of which the store keeps a hash.
inline constexpr std::size_t kMinPasswordLength = 10;
inline constexpr std::size_t kMaxPasswordLength = 256;

// A name of 1 to 64 ASCII letters, digits and . _ @ -, not starting with a punctuation mark.
bool IsPublisherName(std::string_view name);
bool IsAcceptablePassword(std::string_view password);

// Throws std::runtime_error when no hash can be made (out of memory).
std::string HashPassword(std::string_view password);
bool PasswordMatches(const std::string& hash, std::string_view password);

// A new session token (64 hexadecimal characters) and the hash the store keeps of one.
std::string NewSessionToken();
std::string SessionTokenHash(std::string_view token);
