/*
 * Chooses the config entry for an application's keystore password, for reading and for storing. An
 * own entry takes precedence over the shared one, and an empty value counts as no entry.
 */
#include "project/KeystorePasswords.h"

#include "foundation/KeyValueList.h"

namespace {
const char* const kSharedKey = "keystore_password";
}

std::string OwnKeystorePasswordKey(const std::string& appid)
{
    return std::string(kSharedKey) + "_" + appid;
}

std::string KeystorePasswordFor(const KeyValueList& config, const std::string& appid)
{
    const std::string own = appid.empty() ? std::string() : config.GetValue(OwnKeystorePasswordKey(appid));
    return own.empty() ? config.GetValue(kSharedKey) : own;
}

std::string KeystorePasswordKeyFor(const KeyValueList& config, const std::string& appid, const std::string& password)
{
    if (appid.empty())
        return kSharedKey;
    const std::string shared = config.GetValue(kSharedKey);
    // A shared "a" is not overwritten by another application's "b", which goes to its own entry.
    // An empty shared entry is filled first.
    if (!config.GetValue(OwnKeystorePasswordKey(appid)).empty() || (!shared.empty() && shared != password))
        return OwnKeystorePasswordKey(appid);
    return kSharedKey;
}
