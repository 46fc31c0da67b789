/*
 * Makes RSA signing keys and packs each with a self-signed certificate into a password-protected
 * PKCS#12 file. A background thread runs KeepReady to fill a queue of DER-encoded private keys;
 * TakeKeyPair removes one, or generates one on the caller's thread when the queue is empty.
 * NewKeyPkcs12 decodes that key, fills in and signs the certificate, and encodes the bundle. The
 * queue is shared under mutex_, which is not held while a key is being generated, so callers do
 * not wait for a prime search under way in the background.
 */
#include "SigningKey.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>

namespace {

constexpr int kKeyBits = 2048;
constexpr int kSerialBits = 64;
constexpr long kValidDays = 10000;

// The deleter is a captureless lambda type, so the owner needs no stored function pointer.
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* pointer) { Free(pointer); })>;

// Reports the oldest error in the thread's OpenSSL queue and empties the rest, so that a later
// failure does not show a stale reason.
void Require(bool done, const char* what)
{
    if (!done) {
        char reason[256] = "";
        ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
        ERR_clear_error();
        throw std::runtime_error(std::string("making the signing key failed (") + what + "): " + reason);
    }
}

// The DER bytes of object, as encode (one of OpenSSL's i2d functions) writes them.
template <typename T>
std::string Der(int (*encode)(T*, unsigned char**), T* object, const char* what)
{
    unsigned char* bytes = nullptr;
    const int length = encode(object, &bytes);
    Require(length > 0, what);
    std::string encoded(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    // The encoding may be a private key, so OpenSSL's buffer is zeroed before it is freed.
    OPENSSL_clear_free(bytes, static_cast<std::size_t>(length));
    return encoded;
}

// A new RSA key pair as its private key's DER bytes; none when a stop is asked for while it is
// made, so that the service never waits for a key nobody will take.
std::optional<std::string> NewKeyPair(const std::stop_token& stop = {})
{
    const Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    Require(context && EVP_PKEY_keygen_init(context.get()) > 0 && EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), kKeyBits) > 0,
            "RSA key");
    // OpenSSL calls back at each step of the search for primes; a 0 ends the search.
    EVP_PKEY_CTX_set_app_data(context.get(), const_cast<std::stop_token*>(&stop));
    // The callback receives only the context, so the stop token travels as its application data;
    // stop outlives the context because the caller holds it.
    EVP_PKEY_CTX_set_cb(context.get(), [](EVP_PKEY_CTX* generating) {
        return static_cast<const std::stop_token*>(EVP_PKEY_CTX_get_app_data(generating))->stop_requested() ? 0 : 1;
    });
    EVP_PKEY* made = nullptr;
    const bool generated = EVP_PKEY_keygen(context.get(), &made) > 0;
    const Owned<EVP_PKEY, EVP_PKEY_free> key(made);
    // A search ended by the callback also counts as a failure, so the stop is checked before
    // Require can turn it into an exception.
    if (!generated && stop.stop_requested()) {
        ERR_clear_error();
        return std::nullopt;
    }
    Require(generated && key != nullptr, "RSA key");
    return Der<const EVP_PKEY>(i2d_PrivateKey, key.get(), "RSA key bytes");
}

void Wipe(std::string& secret)
{
    OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

}

SigningKeyPool::SigningKeyPool(std::size_t keptReady) : keptReady_(keptReady)
{
    if (keptReady_ > 0)
        maker_ = std::jthread([this](std::stop_token stop) { KeepReady(stop); });
}

SigningKeyPool::~SigningKeyPool()
{
    // The thread must have ended before the loop below, which reads ready_ without the lock.
    if (maker_.joinable()) {
        maker_.request_stop();
        maker_.join();
    }
    for (std::string& key : ready_)
        Wipe(key);
}

void SigningKeyPool::KeepReady(std::stop_token stop)
{
    // Ahead of need, it gives way to pages and issues.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    std::unique_lock lock(mutex_);
    // When a stop ends the wait, it returns the predicate's value, which is true while the queue
    // is short; hence the second check.
    while (wanted_.wait(lock, stop, [this] { return ready_.size() < keptReady_; }) && !stop.stop_requested()) {
        lock.unlock();
        std::optional<std::string> key;
        try {
            key = NewKeyPair(stop);
        } catch (const std::runtime_error&) {
            return;  // issues make their own, and report why they cannot
        }
        if (!key)
            return;
        // Only this thread adds keys, so the queue cannot have grown since the check and stays
        // within keptReady_.
        lock.lock();
        ready_.push_back(std::move(*key));
    }
}

std::string SigningKeyPool::TakeKeyPair()
{
    {
        std::lock_guard lock(mutex_);
        if (!ready_.empty()) {
            std::string key = std::move(ready_.front());
            ready_.pop_front();
            // The queue is now one short, which wakes KeepReady to replace the key.
            wanted_.notify_one();
            return key;
        }
    }
    return *NewKeyPair();  // no stop: always a key or a throw
}

std::string SigningKeyPool::NewKeyPkcs12(const std::string& appId, const std::string& alias, const std::string& password)
{
    std::string keyPair = TakeKeyPair();
    // d2i_AutoPrivateKey advances the pointer it is given, so it gets a copy.
    const unsigned char* cursor = reinterpret_cast<const unsigned char*>(keyPair.data());
    const Owned<EVP_PKEY, EVP_PKEY_free> key(d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(keyPair.size())));
    // Wiped before the check, so that a failed decode leaves no key bytes behind either.
    Wipe(keyPair);
    Require(key != nullptr, "RSA key");
    const Owned<X509, X509_free> certificate(X509_new());
    Require(certificate != nullptr, "certificate");
    X509* const cert = certificate.get();
    // Extensions, such as the key identifier added below, need a version 3 certificate.
    Require(X509_set_version(cert, X509_VERSION_3) == 1, "version");

    const Owned<BIGNUM, BN_free> serial(BN_new());
    Require(serial && BN_rand(serial.get(), kSerialBits, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1
                && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert)) != nullptr,
            "serial number");
    // Both times count from the current time: zero seconds for the start, kValidDays days for the
    // end.
    Require(X509_gmtime_adj(X509_getm_notBefore(cert), 0) != nullptr
                && X509_time_adj_ex(X509_getm_notAfter(cert), kValidDays, 0, nullptr) != nullptr,
            "validity");

    // In the certificate's own order: keytool's "CN=<id>, O=Quirel Reader" reads it backwards.
    X509_NAME* const name = X509_get_subject_name(cert);
    const auto text = [](const std::string& value) { return reinterpret_cast<const unsigned char*>(value.c_str()); };
    // The issuer is the subject's own name, as the certificate is self-signed. The public key must
    // be set before the key identifier is made, since "hash" is computed from it.
    Require(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, text("Quirel Reader"), -1, -1, 0) == 1
                && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, text(appId), -1, -1, 0) == 1
                && X509_set_issuer_name(cert, name) == 1 && X509_set_pubkey(cert, key.get()) == 1,
            "names");

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    const Owned<X509_EXTENSION, X509_EXTENSION_free> keyIdentifier(
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_key_identifier, "hash"));
    Require(keyIdentifier && X509_add_ext(cert, keyIdentifier.get(), -1) == 1, "key identifier");
    // Signing comes last because the signature covers the fields and extensions set above.
    Require(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");

    // The null and zeros mean no further certificates and OpenSSL's default algorithms and
    // iteration counts.
    const Owned<PKCS12, PKCS12_free> bundle(
        PKCS12_create(password.c_str(), alias.c_str(), key.get(), cert, nullptr, 0, 0, 0, 0, 0));
    Require(bundle != nullptr, "PKCS#12 file");
    return Der<const PKCS12>(i2d_PKCS12, bundle.get(), "PKCS#12 bytes");
}
