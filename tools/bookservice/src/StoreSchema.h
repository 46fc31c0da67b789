#pragma once

#include "Database.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// Creates whatever the store lacks, in SQLite and PostgreSQL alike, while no other instance does
// the same, and gives the store's identity: a random text made once with the schema, so that a
// store dropped and made again (or another one in its place) is told from the one opened.
//   applications(app_id, keystore, keystore_password, created_at, owner, id_key)  owner NULL: the operator's
//   programs(name, app_id, app_name, file, issued_at)
//   issued_ids(app_id, issued_at, id_key)  every id a key was ever made for; never deleted
//   publishers(name, password_hash, created_at, name_key)
//   sessions(token_hash, publisher, expires_at)
//   devices(token_hash, publisher, last_used)  browsers that signed in to an account before
//   limit_counts(subject, taken, since, not_before)  see SharedCounts
//   store_info(name, value)                'identity'
// id_key and name_key are NameKey of the id or name, each allowed once.
std::string PrepareStore(Database& database);

// The identity as the store holds it now; throws DatabaseError when the schema is gone.
std::string StoreIdentity(Database& database);
// The same without making or expecting anything: nullopt for a store that has none (empty,
// emptied, or never prepared).
std::optional<std::string> FoundStoreIdentity(Database& database);

// Times are kept as milliseconds since the epoch (BIGINT in both dialects).
std::int64_t StoreMilliseconds(std::chrono::system_clock::time_point time);
