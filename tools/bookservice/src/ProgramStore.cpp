#include "ProgramStore.h"

namespace {

std::int64_t Milliseconds(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}

ProgramStore::ProgramStore(std::unique_ptr<Database> database) : database_(std::move(database))
{
    const std::string blob = database_->BlobType();
    database_->Run("CREATE TABLE IF NOT EXISTS applications (app_id TEXT PRIMARY KEY, keystore " + blob
                   + " NOT NULL, keystore_password TEXT NOT NULL, created_at BIGINT NOT NULL)");
    database_->Run("CREATE TABLE IF NOT EXISTS programs (name TEXT PRIMARY KEY, "
                   "app_id TEXT NOT NULL REFERENCES applications(app_id), app_name TEXT NOT NULL, file " + blob
                   + " NOT NULL, issued_at BIGINT NOT NULL)");
    database_->Run("CREATE INDEX IF NOT EXISTS programs_by_time ON programs (issued_at)");
}

std::optional<AppKey> ProgramStore::FindKey(const std::string& appId)
{
    const auto rows = database_->Run("SELECT keystore, keystore_password FROM applications WHERE app_id = $1",
                                     {SqlValue::Text(appId)});
    if (rows.empty())
        return std::nullopt;
    return AppKey{rows[0][0], rows[0][1]};
}

AppKey ProgramStore::KeepKey(const std::string& appId, const AppKey& key)
{
    // Two instances may make a key for a new id at once: the first one stored is the key.
    database_->Run("INSERT INTO applications (app_id, keystore, keystore_password, created_at) VALUES ($1, $2, $3, $4) "
                   "ON CONFLICT (app_id) DO NOTHING",
                   {SqlValue::Text(appId), SqlValue::Blob(key.keystore), SqlValue::Text(key.password),
                    SqlValue::Integer(Milliseconds(std::chrono::system_clock::now()))});
    std::optional<AppKey> kept = FindKey(appId);
    if (!kept)
        throw DatabaseError("the key of " + appId + " was not stored");
    return *kept;
}

void ProgramStore::AddProgram(const StoredProgram& program)
{
    database_->Run("INSERT INTO programs (name, app_id, app_name, file, issued_at) VALUES ($1, $2, $3, $4, $5)",
                   {SqlValue::Text(program.name), SqlValue::Text(program.appId), SqlValue::Text(program.appName),
                    SqlValue::Blob(program.file), SqlValue::Integer(Milliseconds(program.issuedAt))});
}

std::optional<std::string> ProgramStore::ProgramFile(const std::string& name)
{
    const auto rows = database_->Run("SELECT file FROM programs WHERE name = $1", {SqlValue::Text(name)});
    if (rows.empty())
        return std::nullopt;
    return rows[0][0];
}

void ProgramStore::Prune(const ProgramRetention& retention)
{
    const auto oldest = std::chrono::system_clock::now() - retention.age;
    database_->Run("DELETE FROM programs WHERE issued_at < $1 OR name NOT IN "
                   "(SELECT name FROM programs ORDER BY issued_at DESC, name LIMIT $2)",
                   {SqlValue::Integer(Milliseconds(oldest)), SqlValue::Integer(static_cast<std::int64_t>(retention.count))});
}
