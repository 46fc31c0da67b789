#pragma once

#include "Database.h"

#include <chrono>
#include <cstdint>
#include <string>

// Creates whatever the store lacks, in SQLite and PostgreSQL alike, while no other instance does
// the same, and gives the store's identity: a random text made once with the schema, so that a
// store dropped and made again (or another one in its place) is told from the one opened.
//   applications(app_id, keystore, keystore_password, created_at, owner)  owner NULL: the operator's
//   programs(name, app_id, app_name, file, issued_at)
//   issued_ids(app_id, issued_at)          every id a key was ever made for; never deleted
//   publishers(name, password_hash, created_at)
//   sessions(token_hash, publisher, expires_at)
//   store_info(name, value)                'identity'
std::string PrepareStore(Database& database);

// The identity as the store holds it now; throws DatabaseError when the schema is gone.
std::string StoreIdentity(Database& database);

// Times are kept as milliseconds since the epoch (BIGINT in both dialects).
std::int64_t StoreMilliseconds(std::chrono::system_clock::time_point time);
