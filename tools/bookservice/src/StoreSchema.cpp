#include "StoreSchema.h"

#include "RandomText.h"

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
        database.Run("CREATE TABLE IF NOT EXISTS store_info (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
        database.Run("INSERT INTO store_info (name, value) VALUES ('identity', $1) ON CONFLICT (name) DO NOTHING",
                     {SqlValue::Text(RandomHex(32))});
    });
    return StoreIdentity(database);
}

std::string StoreIdentity(Database& database)
{
    const auto rows = database.Run("SELECT value FROM store_info WHERE name = 'identity'");
    if (rows.empty())
        throw DatabaseError("the store has no identity");
    return rows[0][0];
}

std::int64_t StoreMilliseconds(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}
