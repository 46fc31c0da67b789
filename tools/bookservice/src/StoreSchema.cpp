#include "StoreSchema.h"

#include "NameKey.h"
#include "RandomText.h"

namespace {

// Stores made before names were compared folded gain the key column, filled from the names in
// the order they were made. Of names that fold alike there, the first keeps the folded key and
// the later ones a key of their own that no folded name can equal (":" is in no name or id), so
// every old account and id keeps working while no new one may fold like any of them.
void AddKeyColumn(Database& database, const std::string& table, const std::string& name, const std::string& key,
                  const std::string& madeAt)
{
    try {
        database.Run("SELECT " + key + " FROM " + table + " LIMIT 0");
    } catch (const DatabaseError&) {
        database.Run("ALTER TABLE " + table + " ADD COLUMN " + key + " TEXT");
    }
    for (const SqlRow& row : database.Run("SELECT " + name + " FROM " + table + " WHERE " + key + " IS NULL ORDER BY " + madeAt + ", " + name)) {
        const std::string folded = NameKey(row[0]);
        const bool taken = !database.Run("SELECT " + name + " FROM " + table + " WHERE " + key + " = $1", {SqlValue::Text(folded)}).empty();
        database.Run("UPDATE " + table + " SET " + key + " = $1 WHERE " + name + " = $2",
                     {SqlValue::Text(taken ? "legacy:" + row[0] : folded), SqlValue::Text(row[0])});
    }
    database.Run("CREATE UNIQUE INDEX IF NOT EXISTS " + table + "_by_" + key + " ON " + table + " (" + key + ")");
}

}

std::string PrepareStore(Database& database)
{
    database.Exclusively([&] {
        const std::string blob = database.BlobType();
        database.Run("CREATE TABLE IF NOT EXISTS applications (app_id TEXT PRIMARY KEY, keystore " + blob
                     + " NOT NULL, keystore_password TEXT NOT NULL, created_at BIGINT NOT NULL)");
        // Stores made before applications had owners gain the column; their ids stay the
        // operator's until transferred.
        try {
            database.Run("SELECT owner FROM applications LIMIT 0");
        } catch (const DatabaseError&) {
            database.Run("ALTER TABLE applications ADD COLUMN owner TEXT");
        }
        database.Run("CREATE TABLE IF NOT EXISTS programs (name TEXT PRIMARY KEY, "
                     "app_id TEXT NOT NULL REFERENCES applications(app_id), app_name TEXT NOT NULL, file " + blob
                     + " NOT NULL, issued_at BIGINT NOT NULL)");
        database.Run("CREATE INDEX IF NOT EXISTS programs_by_time ON programs (issued_at)");
        database.Run("CREATE TABLE IF NOT EXISTS issued_ids (app_id TEXT PRIMARY KEY, issued_at BIGINT NOT NULL)");
        database.Run("INSERT INTO issued_ids (app_id, issued_at) SELECT app_id, created_at FROM applications WHERE true "
                     "ON CONFLICT (app_id) DO NOTHING");
        database.Run("CREATE TABLE IF NOT EXISTS publishers (name TEXT PRIMARY KEY, password_hash TEXT NOT NULL, "
                     "created_at BIGINT NOT NULL)");
        database.Run("CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, "
                     "publisher TEXT NOT NULL REFERENCES publishers(name), expires_at BIGINT NOT NULL)");
        database.Run("CREATE TABLE IF NOT EXISTS devices (token_hash TEXT NOT NULL, "
                     "publisher TEXT NOT NULL REFERENCES publishers(name), last_used BIGINT NOT NULL, PRIMARY KEY (token_hash, publisher))");
        database.Run("CREATE TABLE IF NOT EXISTS limit_counts (subject TEXT PRIMARY KEY, taken BIGINT NOT NULL, "
                     "since BIGINT NOT NULL, not_before BIGINT NOT NULL)");
        AddKeyColumn(database, "applications", "app_id", "id_key", "created_at");
        AddKeyColumn(database, "issued_ids", "app_id", "id_key", "issued_at");
        AddKeyColumn(database, "publishers", "name", "name_key", "created_at");
        database.Run("CREATE TABLE IF NOT EXISTS store_info (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
        database.Run("INSERT INTO store_info (name, value) VALUES ('identity', $1) ON CONFLICT (name) DO NOTHING",
                     {SqlValue::Text(RandomHex(32))});
    });
    return StoreIdentity(database);
}

std::string StoreIdentity(Database& database)
{
    std::optional<std::string> identity = FoundStoreIdentity(database);
    if (!identity)
        throw DatabaseError("the store has no identity");
    return *identity;
}

std::optional<std::string> FoundStoreIdentity(Database& database)
{
    std::vector<SqlRow> rows;
    try {
        rows = database.Run("SELECT value FROM store_info WHERE name = 'identity'");
    } catch (const DatabaseError&) {
        return std::nullopt;  // no such table: nothing was ever stored here
    }
    if (rows.empty())
        return std::nullopt;
    return rows[0][0];
}

std::int64_t StoreMilliseconds(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}
