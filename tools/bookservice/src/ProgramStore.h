#pragma once

#include "Database.h"

#include <chrono>
#include <optional>
#include <string>

// An application's signing key: the keystore file and its password. Made at the first issue of
// an application id and kept for good: every update of an app must be signed with the same key.
struct AppKey {
    std::string keystore;
    std::string password;
};

struct StoredProgram {
    std::string name;
    std::string appId;
    std::string appName;
    std::string file;
    std::chrono::system_clock::time_point issuedAt;
};

// How long issued program files stay downloadable, and how many are kept at most.
struct ProgramRetention {
    std::chrono::hours age{24 * 30};
    std::size_t count = 1000;
};

// The issued applications and program files, in tables that SQLite and PostgreSQL both hold:
// applications(app_id, keystore, keystore_password, created_at) and
// programs(name, app_id, app_name, file, issued_at). Keys are never removed; program files are.
class ProgramStore {
public:
    explicit ProgramStore(std::unique_ptr<Database> database);

    std::optional<AppKey> FindKey(const std::string& appId);
    // Keeps key unless the application has one already; the one kept either way.
    AppKey KeepKey(const std::string& appId, const AppKey& key);
    void AddProgram(const StoredProgram& program);
    std::optional<std::string> ProgramFile(const std::string& name);
    // Removes the program files older than the retention age and all beyond its count.
    void Prune(const ProgramRetention& retention);

private:
    std::unique_ptr<Database> database_;
};
