#include "AccountStore.h"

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
    database_->Run("INSERT INTO publishers (name, password_hash, created_at) VALUES ($1, $2, $3) ON CONFLICT (name) DO NOTHING",
                   {SqlValue::Text(name), SqlValue::Text(passwordHash), Now()});
    return PasswordHashOf(name) == passwordHash;
}

bool AccountStore::SetPasswordHash(const std::string& name, const std::string& passwordHash)
{
    if (!PasswordHashOf(name))
        return false;
    database_->Run("UPDATE publishers SET password_hash = $1 WHERE name = $2", {SqlValue::Text(passwordHash), SqlValue::Text(name)});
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
