/*
 * Checks publisher names and passwords and turns secrets into text that can be stored, using
 * libsodium for hashing and random bytes. A password goes through a salted hash that only
 * verification can compare, while a session token goes through a plain digest that can be
 * recomputed and looked up.
 */
#include "Credentials.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace {

void StartSodium()
{
    // sodium_init returns 1 when the library is already running, so the functions that need it can
    // call this every time.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

std::string Hex(const unsigned char* bytes, std::size_t count)
{
    // sodium_bin2hex also writes a closing zero, so 32 bytes need 65 characters, of which 64
    // remain.
    std::string hex(2 * count + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, count);
    hex.pop_back();
    return hex;
}

}

bool IsPublisherName(std::string_view name)
{
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '@' || c == '-';
    };
    const auto punctuation = [](char c) { return c == '.' || c == '_' || c == '@' || c == '-'; };
    return !name.empty() && name.size() <= 64 && !punctuation(name.front()) && std::all_of(name.begin(), name.end(), allowed);
}

bool IsAcceptablePassword(std::string_view password)
{
    // The limits count bytes, not characters: five two-byte letters already make 10.
    return password.size() >= kMinPasswordLength && password.size() <= kMaxPasswordLength;
}

std::string HashPassword(std::string_view password)
{
    StartSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The text carries its own salt and cost, which is why PasswordMatches needs nothing else.
    return hash;
}

bool PasswordMatches(const std::string& hash, std::string_view password)
{
    StartSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewSessionToken()
{
    StartSodium();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

std::string SessionTokenHash(std::string_view token)
{
    StartSodium();
    unsigned char digest[crypto_generichash_BYTES];
    // Without key or salt, the same token gives the same text each time.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    return Hex(digest, sizeof digest);
}
