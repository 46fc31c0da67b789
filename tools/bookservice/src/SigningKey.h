#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

// New application signing keys as keytool -genkeypair makes them (RSA 2048, a self-signed
// SHA-256 certificate for "CN=<appId>, O=Quirel Reader", valid 10000 days, with its subject key
// identifier), made with OpenSSL. Finding an RSA key's primes is most of the cost and varies
// widely, so a background thread keeps a few key pairs ready, in memory only: each is handed out
// once and wiped. An issue that finds none ready makes its own.
class SigningKeyPool {
public:
    explicit SigningKeyPool(std::size_t keptReady);
    ~SigningKeyPool();
    SigningKeyPool(const SigningKeyPool&) = delete;
    SigningKeyPool& operator=(const SigningKeyPool&) = delete;

    // The bytes of a PKCS#12 file under password holding a new key and its certificate as its only
    // entry, named alias. Throws std::runtime_error when OpenSSL fails.
    std::string NewKeyPkcs12(const std::string& appId, const std::string& alias, const std::string& password);

private:
    std::string TakeKeyPair();
    void KeepReady(std::stop_token stop);

    std::size_t keptReady_;
    std::mutex mutex_;
    std::condition_variable_any wanted_;
    std::deque<std::string> ready_;  // private keys, DER
    std::jthread maker_;             // last: it stops before the rest goes
};
