#pragma once

#include <string>

class KeyValueList;

// The keystore passwords in config.ini. The book service gives every application id a key of its
// own: keystore_password holds the password of the folder's first application, and an
// application whose key another password opens has its own entry, keystore_password_<appid>.

// The entry of one application's own password.
std::string OwnKeystorePasswordKey(const std::string& appid);

// The password a build of the application signs with: its own entry, else keystore_password.
std::string KeystorePasswordFor(const KeyValueList& config, const std::string& appid);

// Where a password of the application (typed at a build, or shown by the book service) is kept:
// its own entry when it has one, or when keystore_password holds another password; else
// keystore_password.
std::string KeystorePasswordKeyFor(const KeyValueList& config, const std::string& appid, const std::string& password);
