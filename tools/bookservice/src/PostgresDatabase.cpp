#include "Database.h"

#include <libpq-fe.h>

#include <mutex>

namespace {

// Any number the store's instances agree on; "FOLVANE" in ASCII.
constexpr std::int64_t kSchemaLock = 0x464F4C56414E45;

class PostgresDatabase : public Database {
public:
    explicit PostgresDatabase(const std::string& connection) : connection_(PQconnectdb(connection.c_str()))
    {
        if (PQstatus(connection_) != CONNECTION_OK) {
            const std::string reason = PQerrorMessage(connection_);
            PQfinish(connection_);
            throw DatabaseError("cannot connect to PostgreSQL: " + reason);
        }
        // "already exists, skipping" and the like are no news to an operator.
        PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
    }
    ~PostgresDatabase() override { PQfinish(connection_); }

    std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& parameters) override
    {
        std::lock_guard lock(mutex_);
        // A server restart drops the connection: one new try before giving up.
        if (PQstatus(connection_) != CONNECTION_OK)
            PQreset(connection_);
        std::vector<std::string> texts(parameters.size());
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const SqlValue& value = parameters[i];
            texts[i] = value.kind == SqlValue::Kind::Integer ? std::to_string(value.integer) : value.bytes;
            values.push_back(value.kind == SqlValue::Kind::Null ? nullptr : texts[i].data());
            lengths.push_back(static_cast<int>(texts[i].size()));
            formats.push_back(value.kind == SqlValue::Kind::Blob ? 1 : 0);
        }
        // Binary results: text and bytea columns come back as their bytes.
        std::unique_ptr<PGresult, void (*)(PGresult*)> result(
            PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                         lengths.data(), formats.data(), 1),
            PQclear);
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw DatabaseError(PQresultErrorMessage(result.get()));
        std::vector<SqlRow> rows;
        for (int row = 0; row < PQntuples(result.get()); ++row) {
            SqlRow& out = rows.emplace_back();
            for (int column = 0; column < PQnfields(result.get()); ++column)
                out.emplace_back(PQgetvalue(result.get(), row, column), PQgetlength(result.get(), row, column));
        }
        return rows;
    }

    const char* BlobType() const override { return "BYTEA"; }

    void Exclusively(const std::function<void()>& prepare) override
    {
        // CREATE TABLE IF NOT EXISTS races with itself across sessions (a unique violation in the
        // catalog): instances preparing the same database take turns on a lock of the database.
        Run("SELECT pg_advisory_lock($1::bigint)", {SqlValue::Integer(kSchemaLock)});
        try {
            prepare();
        } catch (...) {
            Run("SELECT pg_advisory_unlock($1::bigint)", {SqlValue::Integer(kSchemaLock)});
            throw;
        }
        Run("SELECT pg_advisory_unlock($1::bigint)", {SqlValue::Integer(kSchemaLock)});
    }

    // A server's database has no file to lose; the store checks its schema and identity.
    std::optional<std::string> Vanished() override { return std::nullopt; }

private:
    PGconn* connection_;
    std::mutex mutex_;
};

}

std::unique_ptr<Database> OpenPostgresDatabase(const std::string& connection)
{
    return std::make_unique<PostgresDatabase>(connection);
}
