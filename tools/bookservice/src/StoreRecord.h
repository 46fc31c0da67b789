#pragma once

#include "Database.h"

#include <filesystem>
#include <optional>
#include <string>

// The service's own record of the store it serves: the store's identity (see StoreSchema.h) in
// a file of the data folder, apart from the store. A store that does not match it was lost,
// replaced or emptied; serving it would let anyone sign up under an old owner's name, so the
// service refuses it until the operator restores the store or accepts it as a new one.
class StoreRecord {
public:
    explicit StoreRecord(std::filesystem::path file);

    // The recorded identity; nullopt before the first start. Throws std::runtime_error when the
    // file cannot be read.
    std::optional<std::string> Recorded() const;
    // Records identity, replacing the file whole. Throws std::runtime_error.
    void Record(const std::string& identity) const;
    // Throws StoreNotRecorded unless the store has the recorded identity (or nothing is recorded
    // yet); where names the store for the operator.
    void Check(Database& database, const std::string& where) const;
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

// The store is not the one the service recorded; what says why and how to restore.
class StoreNotRecorded : public DatabaseError {
    using DatabaseError::DatabaseError;
};

// What the operator is told to do about a store that does not match the record.
std::string RestoreAdvice(const StoreRecord& record, const std::string& where, const std::string& found);
