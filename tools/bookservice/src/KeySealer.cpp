/*
 * Encrypts and decrypts stored values with one service key, and loads or creates that key. A
 * sealed value is the prefix, a nonce, the ciphertext and its tag; the text forms wrap Seal and
 * Open and write all after the prefix in hexadecimal. The prefix alone decides whether a value is
 * decrypted or handed back as it is, so sealed and plain values can stand side by side. The
 * application id must be the same at sealing and opening.
 */
#include "KeySealer.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

// Marks a sealed value; no keystore file or generated password starts with it.
constexpr std::string_view kSealed = "fvk1:";
constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;

void StartSodium()
{
    // sodium_init returns 1 when the library was started before, so only a negative result is a
    // failure and repeated calls do no harm.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

std::string Trimmed(std::string text)
{
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    // Text of blanks only has no last character to keep and is emptied here; the second erase then
    // has nothing to do.
    text.erase(end == std::string::npos ? 0 : end + 1);
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    return text;
}

}

KeySealer::KeySealer(std::string_view hexKey)
{
    StartSodium();
    std::vector<unsigned char> key(crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, sodium_hex2bin stops at the first character that is not hexadecimal
    // and still reports success, so the decoded length is compared too.
    if (hexKey.size() != 2 * key.size()
        || sodium_hex2bin(key.data(), key.size(), hexKey.data(), hexKey.size(), nullptr, &length, &end) != 0 || length != key.size())
        throw std::invalid_argument("a service key is 64 hexadecimal characters");
    key_ = std::move(key);
}

std::string KeySealer::Seal(std::string_view plain, std::string_view appId) const
{
    if (!key_)
        return std::string(plain);
    std::string sealed(kSealed);
    // Room for prefix, nonce, ciphertext and tag: 10 plain bytes take 5 + 24 + 10 + 16 = 55.
    sealed.resize(kSealed.size() + kNonce + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data() + kSealed.size());
    // A nonce must not repeat under one key. A fresh random one for each call also makes two seals
    // of the same value differ.
    randombytes_buf(nonce, kNonce);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonce, &length, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                               reinterpret_cast<const unsigned char*>(appId.data()), appId.size(), nullptr, nonce,
                                               key_->data());
    sealed.resize(kSealed.size() + kNonce + length);
    return sealed;
}

std::string KeySealer::Open(std::string_view stored, std::string_view appId) const
{
    if (stored.substr(0, kSealed.size()) != kSealed)
        return std::string(stored);
    if (!key_)
        throw std::runtime_error("the key of " + std::string(appId) + " is sealed and the service was given no service key");
    const std::string_view box = stored.substr(kSealed.size());
    // The smallest valid box is a nonce and a tag around empty text. Anything shorter would make
    // the size subtraction below wrap round.
    if (box.size() < kNonce + crypto_aead_xchacha20poly1305_ietf_ABYTES)
        throw std::runtime_error("the sealed key of " + std::string(appId) + " is cut short");
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.data());
    std::string plain(box.size() - kNonce - crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    unsigned long long length = 0;
    // The tag covers the ciphertext and the application id, so another key, a changed byte or
    // another id all fail here.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &length, nullptr, nonce + kNonce,
                                                   box.size() - kNonce, reinterpret_cast<const unsigned char*>(appId.data()),
                                                   appId.size(), nonce, key_->data())
        != 0)
        throw std::runtime_error("the key of " + std::string(appId) + " does not open with this service key");
    plain.resize(length);
    return plain;
}

std::string KeySealer::SealText(std::string_view plain, std::string_view appId) const
{
    // Without a key Seal adds no prefix, so cutting one off below would eat the value's own first
    // characters.
    if (!key_)
        return std::string(plain);
    const std::string box = Seal(plain, appId).substr(kSealed.size());
    // sodium_bin2hex also writes a closing zero byte, hence the extra character that is removed
    // again.
    std::string hex(2 * box.size() + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(box.data()), box.size());
    hex.pop_back();
    return std::string(kSealed) + hex;
}

std::string KeySealer::OpenText(std::string_view stored, std::string_view appId) const
{
    if (stored.substr(0, kSealed.size()) != kSealed)
        return std::string(stored);
    const std::string_view hex = stored.substr(kSealed.size());
    std::string box(hex.size() / 2, '\0');
    std::size_t length = 0;
    // Without an end pointer a character that is not hexadecimal fails the whole decoding, as does
    // an odd number of digits.
    if (sodium_hex2bin(reinterpret_cast<unsigned char*>(box.data()), box.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0)
        throw std::runtime_error("the sealed key of " + std::string(appId) + " is damaged");
    box.resize(length);
    // With the prefix put back, Open does the checks for key, length and tag for the text form
    // too.
    return Open(std::string(kSealed) + box, appId);
}

KeySealer LoadKeySealer(const std::filesystem::path& file)
{
    if (file.empty()) {
        const char* fromEnvironment = std::getenv("FOLVANE_BOOKSERVICE_KEY");
        if (fromEnvironment == nullptr || *fromEnvironment == '\0')
            return KeySealer();
        return KeySealer(Trimmed(fromEnvironment));
    }
    struct stat status {};
    if (stat(file.c_str(), &status) != 0)
        throw std::runtime_error("cannot read the service key " + file.string());
    // The mask covers all rights of group and others: 0640 & 077 is 040 and is refused, 0600 gives
    // 0 and passes.
    if ((status.st_mode & 077) != 0)
        throw std::runtime_error("the service key " + file.string() + " is readable by others: chmod 600 it");
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    try {
        return KeySealer(Trimmed(text));
    } catch (const std::invalid_argument& bad) {
        throw std::runtime_error(file.string() + ": " + bad.what());
    }
}

void WriteNewServiceKey(const std::filesystem::path& file)
{
    StartSodium();
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    crypto_aead_xchacha20poly1305_ietf_keygen(key);
    char hex[2 * sizeof key + 1];
    sodium_bin2hex(hex, sizeof hex, key, sizeof key);
    sodium_memzero(key, sizeof key);
    const std::string line = std::string(hex) + "\n";
    // O_EXCL refuses an existing file, since overwriting a key in use would leave the values
    // sealed under it unopenable.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool written = descriptor >= 0 && write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (descriptor < 0 || close(descriptor) != 0 || !written)
        throw std::runtime_error("cannot write a new service key to " + file.string() + " (it must not exist yet)");
}
