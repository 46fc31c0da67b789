/*
 * Implements Database on one SQLite connection to one file. The constructor creates the file with
 * owner-only access, remembers its device and inode, and then opens it in WAL mode. Statements go
 * through Run, which holds mutex_ from preparing to the last row, so threads take turns on the
 * connection. Exclusively wraps a callback in a write transaction built from Run calls, while
 * Vanished compares the path with the remembered identity. SQLite failures surface as
 * DatabaseError.
 */
#include "Database.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace {

class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(const std::filesystem::path& file) : file_(file)
    {
        // The file holds signing keys: create it owner-only; the log files take its mode.
        const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The mode given to open applies only to a new file and is subject to the umask; fchmod
        // also narrows a file that was already there.
        if (descriptor < 0 || fchmod(descriptor, 0600) != 0 || close(descriptor) != 0)
            throw DatabaseError("cannot create " + file.string());
        struct stat status {};
        if (stat(file.c_str(), &status) != 0)
            throw DatabaseError("cannot open " + file.string());
        device_ = status.st_dev;
        inode_ = status.st_ino;
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle, which must be closed; the message belongs to
            // it, so it is copied first.
            const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DatabaseError("cannot open " + file.string() + ": " + reason);
        }
        sqlite3_busy_timeout(db_, 10000);  // other instances on the same file write briefly
        Run("PRAGMA journal_mode=WAL", {});
        // SQLite keeps this setting per connection, not in the file.
        Run("PRAGMA foreign_keys=ON", {});
    }
    ~SqliteDatabase() override { sqlite3_close(db_); }

    std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& parameters) override
    {
        std::lock_guard lock(mutex_);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
            throw DatabaseError(sqlite3_errmsg(db_));
        // Declared after the lock, so the statement is finalized before the mutex is released, on
        // a throw as well.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const SqlValue& value = parameters[i];
            // SQLite treats $1 as a name and numbers names by first appearance, so a statement
            // must introduce $1, $2 and so on in order for parameters to match. A repeated $1
            // shares one index and takes one value.
            const int index = static_cast<int>(i + 1);
            const int bound = value.kind == SqlValue::Kind::Integer ? sqlite3_bind_int64(statement, index, value.integer)
                : value.kind == SqlValue::Kind::Null                ? sqlite3_bind_null(statement, index)
                : value.kind == SqlValue::Kind::Text
                    ? sqlite3_bind_text(statement, index, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT)
                    : sqlite3_bind_blob(statement, index, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
            if (bound != SQLITE_OK)
                throw DatabaseError(sqlite3_errmsg(db_));
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE)
                return rows;
            if (step != SQLITE_ROW)
                throw DatabaseError(sqlite3_errmsg(db_));
            SqlRow& row = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                // SQLite gives a null pointer for NULL and for an empty blob, so both arrive as an
                // empty string. Integers come as their decimal text.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                row.emplace_back(bytes != nullptr ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string());
            }
        }
    }

    const char* BlobType() const override { return "BLOB"; }

    void Exclusively(const std::function<void()>& prepare) override
    {
        // Schema statements are transactional here: one writer at a time, others wait for it.
        Run("BEGIN IMMEDIATE", {});
        try {
            prepare();
        } catch (...) {
            // An exception from prepare undoes its statements and then goes on to the caller.
            Run("ROLLBACK", {});
            throw;
        }
        Run("COMMIT", {});
    }

    std::optional<std::string> Vanished() override
    {
        // The connection keeps writing into a deleted or replaced file without a word: only the
        // path tells that nobody will find those writes again.
        struct stat status {};
        if (stat(file_.c_str(), &status) != 0)
            return file_.string() + " was deleted";
        // A file moved into place under the same path has another inode, or another device, than
        // the one opened.
        if (status.st_dev != device_ || status.st_ino != inode_)
            return file_.string() + " was replaced by another file";
        // This looks at the owner's write bit alone, not at whether this process could write.
        if ((status.st_mode & S_IWUSR) == 0)
            return file_.string() + " was made read-only";
        return std::nullopt;
    }

private:
    std::filesystem::path file_;
    // Set once in the constructor, so Vanished can read them without the lock.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}

std::unique_ptr<Database> OpenSqliteDatabase(const std::filesystem::path& file)
{
    return std::make_unique<SqliteDatabase>(file);
}
