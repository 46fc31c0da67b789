#include "Database.h"

#include <libpq-fe.h>

#include <mutex>

namespace {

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
            values.push_back(texts[i].data());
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

private:
    PGconn* connection_;
    std::mutex mutex_;
};

}

std::unique_ptr<Database> OpenPostgresDatabase(const std::string& connection)
{
    return std::make_unique<PostgresDatabase>(connection);
}
