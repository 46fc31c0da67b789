#pragma once

#include "Database.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Publisher accounts and their signed-in sessions, in the store beside the applications they own
// (tables in StoreSchema.h; the store must have been prepared). Sessions are kept by the hash of
// their token only, so a copy of the store signs nobody in.
class AccountStore {
public:
    explicit AccountStore(std::shared_ptr<Database> database);

    struct Publisher {
        std::string name;
        std::string passwordHash;
    };

    // False when the name, or one that folds alike (NameKey), is taken.
    bool AddPublisher(const std::string& name, const std::string& passwordHash);
    // The publisher called name, else the one whose name folds alike.
    std::optional<Publisher> FindPublisher(const std::string& name);
    // False when there is no such publisher. Ends the publisher's sessions.
    bool SetPasswordHash(const std::string& name, const std::string& passwordHash);
    std::optional<std::string> PasswordHashOf(const std::string& name);
    std::vector<std::string> Publishers();

    void AddSession(const std::string& tokenHash, const std::string& publisher, std::chrono::system_clock::time_point expires);
    // The publisher of a session that has not expired.
    std::optional<std::string> SessionPublisher(const std::string& tokenHash);
    void EndSession(const std::string& tokenHash);

    // Browsers that signed in to an account, by the hash of their device token.
    void RememberDevice(const std::string& tokenHash, const std::string& publisher);
    bool KnowsDevice(const std::string& tokenHash, const std::string& publisher);

private:
    std::shared_ptr<Database> database_;
};
