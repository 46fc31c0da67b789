/*
 * Keeps accounts, sessions and known browsers as rows of three tables; each method is one or a few
 * statements on the shared database. Callers pass hashes of passwords and tokens, not the texts
 * themselves. Times are stored as milliseconds, and Now decides which sessions have expired.
 */
#include "AccountStore.h"

#include "NameKey.h"
#include "StoreSchema.h"

namespace {

SqlValue Now()
{
    return SqlValue::Integer(StoreMilliseconds(std::chrono::system_clock::now()));
}

}

AccountStore::AccountStore(std::shared_ptr<Database> database) : database_(std::move(database))
{
}

bool AccountStore::AddPublisher(const std::string& name, const std::string& passwordHash)
{
    // Either unique column may refuse the row: a taken name, or another that folds alike.
    database_->Run("INSERT INTO publishers (name, password_hash, created_at, name_key) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING",
                   {SqlValue::Text(name), SqlValue::Text(passwordHash), Now(), SqlValue::Text(NameKey(name))});
    // A refused row raises no error, so the name is read back: only a row holding this very hash
    // counts as added. When just the folded name was taken, no row has the exact name and
    // PasswordHashOf gives nothing, which equals no hash.
    return PasswordHashOf(name) == passwordHash;
}

std::optional<AccountStore::Publisher> AccountStore::FindPublisher(const std::string& name)
{
    // The exact spelling wins over a folded match. The name returned is the stored one, which may
    // differ from the name asked for; sessions and devices are kept under it.
    auto rows = database_->Run("SELECT name, password_hash FROM publishers WHERE name = $1", {SqlValue::Text(name)});
    if (rows.empty())
        rows = database_->Run("SELECT name, password_hash FROM publishers WHERE name_key = $1", {SqlValue::Text(NameKey(name))});
    if (rows.empty())
        return std::nullopt;
    return Publisher{rows[0][0], rows[0][1]};
}

bool AccountStore::SetPasswordHash(const std::string& name, const std::string& passwordHash)
{
    // An UPDATE that matches no row is no error, so a missing name has to be found out first.
    if (!PasswordHashOf(name))
        return false;
    database_->Run("UPDATE publishers SET password_hash = $1 WHERE name = $2", {SqlValue::Text(passwordHash), SqlValue::Text(name)});
    // Runs after the update, so sessions opened with the old password up to this point end too.
    database_->Run("DELETE FROM sessions WHERE publisher = $1", {SqlValue::Text(name)});
    return true;
}

std::optional<std::string> AccountStore::PasswordHashOf(const std::string& name)
{
    const auto rows = database_->Run("SELECT password_hash FROM publishers WHERE name = $1", {SqlValue::Text(name)});
    if (rows.empty())
        return std::nullopt;
    return rows[0][0];
}

std::vector<std::string> AccountStore::Publishers()
{
    std::vector<std::string> names;
    for (const SqlRow& row : database_->Run("SELECT name FROM publishers ORDER BY name"))
        names.push_back(row[0]);
    return names;
}

void AccountStore::AddSession(const std::string& tokenHash, const std::string& publisher,
                              std::chrono::system_clock::time_point expires)
{
    // Expired rows are cleared whenever a session is added; SessionPublisher ignores those still
    // lying here in between.
    database_->Run("DELETE FROM sessions WHERE expires_at < $1", {Now()});
    database_->Run("INSERT INTO sessions (token_hash, publisher, expires_at) VALUES ($1, $2, $3)",
                   {SqlValue::Text(tokenHash), SqlValue::Text(publisher), SqlValue::Integer(StoreMilliseconds(expires))});
}

std::optional<std::string> AccountStore::SessionPublisher(const std::string& tokenHash)
{
    const auto rows = database_->Run("SELECT publisher FROM sessions WHERE token_hash = $1 AND expires_at > $2",
                                     {SqlValue::Text(tokenHash), Now()});
    if (rows.empty())
        return std::nullopt;
    return rows[0][0];
}

void AccountStore::EndSession(const std::string& tokenHash)
{
    database_->Run("DELETE FROM sessions WHERE token_hash = $1", {SqlValue::Text(tokenHash)});
}

void AccountStore::RememberDevice(const std::string& tokenHash, const std::string& publisher)
{
    // One row for each browser and account: signing in again only renews last_used, and one
    // browser may be known to several accounts.
    database_->Run("INSERT INTO devices (token_hash, publisher, last_used) VALUES ($1, $2, $3) "
                   "ON CONFLICT (token_hash, publisher) DO UPDATE SET last_used = excluded.last_used",
                   {SqlValue::Text(tokenHash), SqlValue::Text(publisher), Now()});
}

bool AccountStore::KnowsDevice(const std::string& tokenHash, const std::string& publisher)
{
    return !database_->Run("SELECT publisher FROM devices WHERE token_hash = $1 AND publisher = $2",
                           {SqlValue::Text(tokenHash), SqlValue::Text(publisher)})
                .empty();
}
