#pragma once

#include "Database.h"
#include "IssuedLedger.h"
#include "KeySealer.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// An application's signing key: the keystore file and its password. Made at the first issue of
// an application id and kept for good: every update of an app must be signed with the same key.
struct AppKey {
    std::string keystore;
    std::string password;
};

// An issued application id: its key and the publisher who owns it ("" for the operator's own:
// ids issued from the command line without an owner, and those of stores older than owners).
struct StoredApp {
    std::string appId;
    AppKey key;
    std::string owner;
    std::chrono::system_clock::time_point createdAt;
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

// The store is not the one the service opened, or cannot be written: nothing may be issued.
class StoreUnavailable : public DatabaseError {
    using DatabaseError::DatabaseError;
};

// Another application id that folds alike (NameKey) holds a key: the new one is not kept.
class SimilarIdTaken : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The issued applications and program files (tables in StoreSchema.h). Keys are never removed
// and an id that ever had one never gets another: the ledger table, and the ledger file when
// given, outlive a lost key. Program files are pruned.
class ProgramStore {
public:
    // Keys are sealed by sealer when it has a key (see KeySealer).
    explicit ProgramStore(std::shared_ptr<Database> database, const std::filesystem::path& ledgerFile = {},
                          KeySealer sealer = KeySealer());

    const std::shared_ptr<Database>& SharedDatabase() const { return database_; }
    // The store's identity as it was when opened (see StoreSchema.h).
    const std::string& Identity() const { return identity_; }
    // Throws StoreUnavailable when the store was deleted, replaced, made read-only or emptied
    // of its schema since it was opened. Reading a sealed key the sealer cannot open throws
    // DatabaseError.
    void CheckIntact();

    std::optional<StoredApp> FindApp(const std::string& appId);
    // Whether a key was ever made for the id, whether or not the store still has it.
    bool WasIssued(const std::string& appId);
    // Whether another id that folds like appId ("VictimApp" for "victimapp") was ever issued.
    bool WasSimilarIdIssued(const std::string& appId);
    // Keeps key for owner unless the application has one already; the application as kept
    // either way (another instance may have been first). Throws SimilarIdTaken when an id that
    // folds alike was kept first.
    StoredApp KeepKey(const std::string& appId, const AppKey& key, const std::string& owner);
    // Gives an issued id to another owner; false when the id has no key here.
    bool Transfer(const std::string& appId, const std::string& owner);
    // The issued ids, by id; of one owner when owner is given.
    std::vector<StoredApp> Apps(const std::optional<std::string>& owner = std::nullopt);

    void AddProgram(const StoredProgram& program);
    std::optional<std::string> ProgramFile(const std::string& name);
    // The program file when its application belongs to owner, else nullopt: another's program
    // and no program at all look the same.
    std::optional<std::string> ProgramFileOf(const std::string& name, const std::string& owner);
    // The bytes owner's applications take: their program files and keystores.
    std::int64_t DiskUsedBy(const std::string& owner);
    // Removes the program files older than the retention age and all beyond its count.
    void Prune(const ProgramRetention& retention);

private:
    StoredApp AppOf(const SqlRow& row) const;

    std::shared_ptr<Database> database_;
    KeySealer sealer_;
    std::optional<IssuedLedger> ledger_;
    std::string identity_;
};
