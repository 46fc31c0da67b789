/*
 * Keeps one line of text, the store's identity, in a file and compares it with what a database
 * reports. Check reads the file first and asks the database only when something is recorded, so a
 * first start passes. A mismatch becomes a StoreNotRecorded whose text RestoreAdvice builds by
 * reading the file again.
 */
#include "StoreRecord.h"

#include "RandomText.h"
#include "StoreSchema.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

StoreRecord::StoreRecord(fs::path file) : file_(std::move(file))
{
}

std::optional<std::string> StoreRecord::Recorded() const
{
    std::error_code error;
    // Only a definite "not there" counts as unrecorded; if the lookup itself fails, the read below
    // is tried and throws.
    if (!fs::exists(file_, error) && !error)
        return std::nullopt;
    std::ifstream in(file_);
    std::string identity;
    if (!std::getline(in, identity) || identity.empty())
        throw std::runtime_error("cannot read the store's record " + file_.string());
    return identity;
}

void StoreRecord::Record(const std::string& identity) const
{
    // Never half-written under its name: a complete, durable copy is renamed into place.
    const fs::path partial = file_.string() + ".partial-" + RandomHex(8);
    // O_EXCL refuses an existing file, and the random suffix keeps two writers off one partial
    // file.
    const int descriptor = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::runtime_error("cannot write " + partial.string());
    const std::string line = identity + "\n";
    // A short write counts as failure, and fsync comes before the rename so that the name never
    // points to unflushed content.
    const bool written = write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    std::error_code error;
    if (written && closed)
        fs::rename(partial, file_, error);
    if (!written || !closed || error) {
        fs::remove(partial, error);
        throw std::runtime_error("cannot record the store's identity in " + file_.string());
    }
}

void StoreRecord::Check(Database& database, const std::string& where) const
{
    const std::optional<std::string> recorded = Recorded();
    if (!recorded)
        return;
    const std::optional<std::string> found = FoundStoreIdentity(database);
    // An empty optional differs from any recorded text, so a store without an identity is refused
    // too.
    if (found != recorded)
        throw StoreNotRecorded(RestoreAdvice(*this, where, found ? "a store made elsewhere (" + *found + ")" : "no store at all"));
}

std::string RestoreAdvice(const StoreRecord& record, const std::string& where, const std::string& found)
{
    return "the store " + where + " is not the one this service kept: " + record.File().string() + " names store "
        + record.Recorded().value_or("?") + ", and there is " + found
        + ". It was lost, replaced or emptied, and is not served, so that nobody signs up under an old owner's name. "
          "Stop every instance, restore the store from the backup taken together with the service key, and start again; "
          "to serve this store as a new one on purpose, run folvane-bookservice --accept-store with the same --data and --database.";
}
