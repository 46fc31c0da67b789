#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A value bound to a statement parameter $1, $2, ... (numbered in order of first use).
struct SqlValue {
    enum class Kind { Integer, Text, Blob, Null };
    Kind kind;
    std::int64_t integer = 0;
    std::string bytes;

    static SqlValue Integer(std::int64_t value) { return {Kind::Integer, value, {}}; }
    static SqlValue Text(std::string value) { return {Kind::Text, 0, std::move(value)}; }
    static SqlValue Blob(std::string value) { return {Kind::Blob, 0, std::move(value)}; }
    static SqlValue Null() { return {Kind::Null, 0, {}}; }
};

// A result row; each column as its bytes (text and blob columns only are ever read).
using SqlRow = std::vector<std::string>;

class DatabaseError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One SQL database connection, safe to share between threads (statements run one at a time).
class Database {
public:
    virtual ~Database() = default;
    // Runs one statement; the rows of a query. Throws DatabaseError.
    virtual std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& parameters = {}) = 0;
    // The column type of binary data: one difference between the dialects the store uses.
    virtual const char* BlobType() const = 0;
    // Runs prepare while no other instance prepares the same store (several may start at once).
    virtual void Exclusively(const std::function<void()>& prepare) = 0;
    // Why the store is no longer the one opened (its file deleted, replaced or made read-only),
    // or nullopt while it is.
    virtual std::optional<std::string> Vanished() = 0;
};

// An SQLite file in write-ahead-log mode, readable and writable by its owner only.
std::unique_ptr<Database> OpenSqliteDatabase(const std::filesystem::path& file);

// A PostgreSQL server named by a libpq connection string or postgres:// URL.
std::unique_ptr<Database> OpenPostgresDatabase(const std::string& connection);
