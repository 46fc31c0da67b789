/*
 * Keeps issued applications, their signing keys and the finished program files in the database,
 * with an optional ledger file beside it. KeepKey passes keys through the sealer on the way in and
 * AppOf opens them on the way out, so callers handle plain keys only. An id enters the issued_ids
 * table and the ledger file after its key row is known to exist, and similar ids are found by
 * comparing their NameKey foldings. An empty owner is stored as NULL and read back as an empty
 * string.
 */
#include "ProgramStore.h"

#include "NameKey.h"
#include "StoreSchema.h"

namespace {

// Times are read back as decimal text in milliseconds since the clock's epoch: "1500" is one and a
// half seconds after it.
std::chrono::system_clock::time_point TimeOf(const std::string& milliseconds)
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(std::stoll(milliseconds)));
}

// AppOf reads these columns by position, so their order must change together with it. The FROM
// clause is included so that a caller appends only its WHERE or ORDER BY.
const char* const kAppColumns = "app_id, keystore, keystore_password, COALESCE(owner, ''), "
                                "CAST(created_at AS TEXT) FROM applications";

}

// identity_ is computed from *database_, which works because database_ is declared, and therefore
// initialised, before it.
ProgramStore::ProgramStore(std::shared_ptr<Database> database, const std::filesystem::path& ledgerFile, KeySealer sealer)
    : database_(std::move(database)), sealer_(std::move(sealer)), identity_(PrepareStore(*database_))
{
    if (!ledgerFile.empty())
        ledger_.emplace(ledgerFile);
}

void ProgramStore::CheckIntact()
{
    // Appended to each of the three failures below, so that every one tells the operator the same
    // remedy.
    const char* const restore = "; stop the service and restore the store from the backup taken together with the service key";
    if (const std::optional<std::string> vanished = database_->Vanished())
        throw StoreUnavailable(*vanished + restore);
    std::string identity;
    try {
        identity = StoreIdentity(*database_);
    } catch (const DatabaseError& failure) {
        throw StoreUnavailable(std::string("the store's tables are gone: ") + failure.what() + restore);
    }
    // A replaced store can have all its tables and still answer queries; only the identity
    // remembered at opening tells it apart.
    if (identity != identity_)
        throw StoreUnavailable(std::string("the store was made anew since the service opened it") + restore);
}

StoredApp ProgramStore::AppOf(const SqlRow& row) const
{
    // The application id goes to the sealer with each value, just as KeepKey passed it when
    // sealing. Failures to open become DatabaseError, the type callers of the store already
    // expect.
    try {
        return {row[0], {sealer_.Open(row[1], row[0]), sealer_.OpenText(row[2], row[0])}, row[3], TimeOf(row[4])};
    } catch (const std::runtime_error& failure) {
        throw DatabaseError(failure.what());
    }
}

std::optional<StoredApp> ProgramStore::FindApp(const std::string& appId)
{
    const auto rows = database_->Run(std::string("SELECT ") + kAppColumns + " WHERE app_id = $1", {SqlValue::Text(appId)});
    if (rows.empty())
        return std::nullopt;
    return AppOf(rows[0]);
}

bool ProgramStore::WasIssued(const std::string& appId)
{
    // Either record is enough: the file still answers for an id whose table row is gone, and the
    // table serves when no file was given.
    if (ledger_ && ledger_->Contains(appId))
        return true;
    return !database_->Run("SELECT app_id FROM issued_ids WHERE app_id = $1", {SqlValue::Text(appId)}).empty();
}

bool ProgramStore::WasSimilarIdIssued(const std::string& appId)
{
    const std::string key = NameKey(appId);
    // The id itself is left out here and in the queries below, so issuing "VictimApp" again is no
    // clash with itself, while "victimapp" is.
    if (ledger_ && ledger_->ContainsOther(appId, [&key](const std::string& other) { return NameKey(other) == key; }))
        return true;
    for (const char* table : {"applications", "issued_ids"}) {
        if (!database_->Run(std::string("SELECT app_id FROM ") + table + " WHERE id_key = $1 AND app_id <> $2",
                            {SqlValue::Text(key), SqlValue::Text(appId)})
                 .empty())
            return true;
    }
    return false;
}

StoredApp ProgramStore::KeepKey(const std::string& appId, const AppKey& key, const std::string& owner)
{
    const auto now = SqlValue::Integer(StoreMilliseconds(std::chrono::system_clock::now()));
    const SqlValue idKey = SqlValue::Text(NameKey(appId));
    // Two instances may make a key for a new id at once: the first one stored is the key. Either
    // unique column may refuse the row: the id itself, or another that folds alike.
    database_->Run("INSERT INTO applications (app_id, keystore, keystore_password, created_at, owner, id_key) "
                   "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING",
                   {SqlValue::Text(appId), SqlValue::Blob(sealer_.Seal(key.keystore, appId)),
                    SqlValue::Text(sealer_.SealText(key.password, appId)), now,
                    owner.empty() ? SqlValue::Null() : SqlValue::Text(owner), idKey});
    // The insert reports nothing about a conflict, so reading back decides: the row may be ours,
    // or one another instance stored first. No row means the folded key was refused because of a
    // different id.
    std::optional<StoredApp> kept = FindApp(appId);
    if (!kept)
        throw SimilarIdTaken("an application id that differs from " + appId + " only in case or width was issued first");
    // Runs also when the key was there before, which fills in a missing ledger entry; the conflict
    // clause makes repeats harmless.
    database_->Run("INSERT INTO issued_ids (app_id, issued_at, id_key) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                   {SqlValue::Text(appId), now, idKey});
    if (ledger_)
        ledger_->Record(appId);
    // Callers must sign with this key and not the one they passed in, since the two differ when
    // another instance won.
    return *kept;
}

bool ProgramStore::Transfer(const std::string& appId, const std::string& owner)
{
    // FindApp also unseals the key, so a key that cannot be opened ends the transfer with
    // DatabaseError before the owner changes.
    if (!FindApp(appId))
        return false;
    database_->Run("UPDATE applications SET owner = $1 WHERE app_id = $2",
                   {owner.empty() ? SqlValue::Null() : SqlValue::Text(owner), SqlValue::Text(appId)});
    return true;
}

std::vector<StoredApp> ProgramStore::Apps(const std::optional<std::string>& owner)
{
    // No owner lists everything, while an empty one lists the operator's own ids, whose NULL owner
    // COALESCE turns into "".
    const auto rows = owner ? database_->Run(std::string("SELECT ") + kAppColumns + " WHERE COALESCE(owner, '') = $1 ORDER BY app_id",
                                             {SqlValue::Text(*owner)})
                            : database_->Run(std::string("SELECT ") + kAppColumns + " ORDER BY app_id");
    std::vector<StoredApp> apps;
    for (const SqlRow& row : rows)
        apps.push_back(AppOf(row));
    return apps;
}

void ProgramStore::AddProgram(const StoredProgram& program)
{
    database_->Run("INSERT INTO programs (name, app_id, app_name, file, issued_at) VALUES ($1, $2, $3, $4, $5)",
                   {SqlValue::Text(program.name), SqlValue::Text(program.appId), SqlValue::Text(program.appName),
                    SqlValue::Blob(program.file), SqlValue::Integer(StoreMilliseconds(program.issuedAt))});
}

std::optional<std::string> ProgramStore::ProgramFile(const std::string& name)
{
    const auto rows = database_->Run("SELECT file FROM programs WHERE name = $1", {SqlValue::Text(name)});
    if (rows.empty())
        return std::nullopt;
    return rows[0][0];
}

std::optional<std::string> ProgramStore::ProgramFileOf(const std::string& name, const std::string& owner)
{
    // The operator's programs have a NULL owner, which no comparison in SQL matches; an empty name
    // is turned away before the query.
    if (owner.empty())
        return std::nullopt;
    const auto rows = database_->Run("SELECT programs.file FROM programs JOIN applications ON applications.app_id = programs.app_id "
                                     "WHERE programs.name = $1 AND applications.owner = $2",
                                     {SqlValue::Text(name), SqlValue::Text(owner)});
    if (rows.empty())
        return std::nullopt;
    return rows[0][0];
}

std::int64_t ProgramStore::DiskUsedBy(const std::string& owner)
{
    // Two separate sums, because joining the keystores to the programs would count a keystore once
    // per program. SUM over no rows is NULL, hence the zeros. Two files of 3,000,000 bytes and one
    // keystore of 2,500 give 6,002,500.
    const auto rows = database_->Run(
        "SELECT CAST(COALESCE((SELECT SUM(LENGTH(programs.file)) FROM programs JOIN applications "
        "ON applications.app_id = programs.app_id WHERE applications.owner = $1), 0) "
        "+ COALESCE((SELECT SUM(LENGTH(keystore)) FROM applications WHERE owner = $1), 0) AS TEXT)",
        {SqlValue::Text(owner)});
    return std::stoll(rows.at(0).at(0));
}

void ProgramStore::Prune(const ProgramRetention& retention)
{
    // A file goes when it fails either test. With a count of 1000 and 1200 files, the 200 oldest
    // go even if recent; equal times are settled by name.
    const auto oldest = std::chrono::system_clock::now() - retention.age;
    database_->Run("DELETE FROM programs WHERE issued_at < $1 OR name NOT IN "
                   "(SELECT name FROM programs ORDER BY issued_at DESC, name LIMIT $2)",
                   {SqlValue::Integer(StoreMilliseconds(oldest)), SqlValue::Integer(static_cast<std::int64_t>(retention.count))});
}
