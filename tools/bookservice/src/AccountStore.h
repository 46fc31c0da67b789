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

    // False when the name is taken.
    bool AddPublisher(const std::string& name, const std::string& passwordHash);
    // False when there is no such publisher. Ends the publisher's sessions.
    bool SetPasswordHash(const std::string& name, const std::string& passwordHash);
    std::optional<std::string> PasswordHashOf(const std::string& name);
    std::vector<std::string> Publishers();

    void AddSession(const std::string& tokenHash, const std::string& publisher, std::chrono::system_clock::time_point expires);
    // The publisher of a session that has not expired.
    std::optional<std::string> SessionPublisher(const std::string& tokenHash);
    void EndSession(const std::string& tokenHash);

private:
    std::shared_ptr<Database> database_;
};
