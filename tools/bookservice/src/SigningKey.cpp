#include "SigningKey.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kKeyBits = 2048;
constexpr int kSerialBits = 64;
constexpr long kValidDays = 10000;

template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* pointer) { Free(pointer); })>;

void Require(bool done, const char* what)
{
    if (!done) {
        char reason[256] = "";
        ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
        ERR_clear_error();
        throw std::runtime_error(std::string("making the signing key failed (") + what + "): " + reason);
    }
}

}

std::string NewSigningKeyPkcs12(const std::string& appId, const std::string& alias, const std::string& password)
{
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_RSA_gen(kKeyBits));
    Require(key != nullptr, "RSA key");
    const Owned<X509, X509_free> certificate(X509_new());
    Require(certificate != nullptr, "certificate");
    X509* const cert = certificate.get();
    Require(X509_set_version(cert, X509_VERSION_3) == 1, "version");

    const Owned<BIGNUM, BN_free> serial(BN_new());
    Require(serial && BN_rand(serial.get(), kSerialBits, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1
                && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert)) != nullptr,
            "serial number");
    Require(X509_gmtime_adj(X509_getm_notBefore(cert), 0) != nullptr
                && X509_time_adj_ex(X509_getm_notAfter(cert), kValidDays, 0, nullptr) != nullptr,
            "validity");

    // In the certificate's own order: keytool's "CN=<id>, O=Quirel Reader" reads it backwards.
    X509_NAME* const name = X509_get_subject_name(cert);
    const auto text = [](const std::string& value) { return reinterpret_cast<const unsigned char*>(value.c_str()); };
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
    Require(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");

    const Owned<PKCS12, PKCS12_free> bundle(
        PKCS12_create(password.c_str(), alias.c_str(), key.get(), cert, nullptr, 0, 0, 0, 0, 0));
    Require(bundle != nullptr, "PKCS#12 file");
    unsigned char* bytes = nullptr;
    const int length = i2d_PKCS12(bundle.get(), &bytes);
    Require(length > 0, "PKCS#12 bytes");
    std::string encoded(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    OPENSSL_clear_free(bytes, static_cast<std::size_t>(length));
    return encoded;
}
