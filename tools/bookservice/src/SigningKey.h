#pragma once

#include <string>

// A new application signing key as keytool -genkeypair makes it (RSA 2048, a self-signed
// SHA-256 certificate for "CN=<appId>, O=Quirel Reader", valid 10000 days, with its subject key
// identifier), made with OpenSSL in a fraction of the time of a keytool run: the bytes of a
// PKCS#12 file under password holding it as its only entry, named alias.
// Throws std::runtime_error when OpenSSL fails.
std::string NewSigningKeyPkcs12(const std::string& appId, const std::string& alias, const std::string& password);
