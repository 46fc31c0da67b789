/*
 * Tests the store of keys and programs, and the accounts and shared counters that live in the same
 * database. The parameterised suite runs on SQLite and on PostgreSQL; Open makes a further
 * connection to the same store, so two instances can be set against each other. SharedDatabase
 * passes a store's connection on to AccountStore and SharedCounts. The limits get their time as an
 * argument, so hours pass in a test without waiting. The plain tests cover what belongs to one
 * backend, such as file modes, replaced files and start-up races.
 */
#include "AccountStore.h"
#include "NameKey.h"
#include "PostgresServer.h"
#include "ProgramStore.h"
#include "SharedCounts.h"
#include "StoreSchema.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <future>
#include <set>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The same store behaviour on SQLite in a data folder and on a PostgreSQL server of its own.
enum class Backend { Sqlite, Postgres };

// One PostgreSQL server is started on first need and shared by the suite, with a new database per
// test to keep the tests apart. For SQLite folder_ does the same, because googletest builds a new
// fixture for each test.
class ProgramStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    static void TearDownTestSuite()
    {
        // The pointer is still null when no PostgreSQL test ran, and deleting null does nothing.
        delete postgres_;
        postgres_ = nullptr;
    }

    void SetUp() override
    {
        if (GetParam() == Backend::Postgres) {
            if (postgres_ == nullptr)
                postgres_ = new PostgresServer;
            // A skip in SetUp also keeps the test body from running, so Open is not reached with
            // an empty connection_.
            if (!postgres_->Available())
                GTEST_SKIP() << postgres_->Unavailable();
            // The counter gives store1, store2 and so on, since createdb refuses a name that
            // exists.
            connection_ = postgres_->NewDatabase("store" + std::to_string(++databases_));
        }
    }

    // Another connection to the same store, as a second service instance has.
    std::unique_ptr<ProgramStore> Open()
    {
        if (GetParam() == Backend::Postgres)
            return std::make_unique<ProgramStore>(OpenPostgresDatabase(connection_));
        return std::make_unique<ProgramStore>(OpenSqliteDatabase(folder_.path() / "store.sqlite"));
    }

    // The two trailing bytes, a NUL and an FF that is not valid UTF-8, show whether a file passes
    // through the database as raw bytes. The application id is fixed to app, so the owner of app
    // decides who may fetch these programs.
    static StoredProgram Program(const std::string& name, std::chrono::system_clock::time_point issuedAt)
    {
        return {name, "app", "App", "file of " + name + std::string("\0\xFF", 2), issuedAt};
    }

    TempDir folder_;
    std::string connection_;
    static PostgresServer* postgres_;
    static int databases_;
};

PostgresServer* ProgramStoreTest::postgres_ = nullptr;
int ProgramStoreTest::databases_ = 0;

TEST_P(ProgramStoreTest, TheFirstKeyAndOwnerOfAnApplicationAreKeptForGood)
{
    auto store = Open();
    auto otherInstance = Open();
    EXPECT_FALSE(store->FindApp("app"));
    EXPECT_FALSE(store->WasIssued("app"));
    // The 15 bytes are keystore (8), the NUL, bytes (5) and 80 hex. Without the count the string
    // would end at the NUL.
    const AppKey first{std::string("keystore\0bytes\x80", 15), "first-password"};
    EXPECT_EQ(store->KeepKey("app", first, "alice").key.password, "first-password");
    // KeepKey returns what the store holds, not what was handed in: bob's call on the other
    // instance gets alice's key and owner.
    const StoredApp kept = otherInstance->KeepKey("app", {"another keystore", "second-password"}, "bob");
    EXPECT_EQ(kept.key.keystore, first.keystore);
    EXPECT_EQ(kept.key.password, first.password);
    EXPECT_EQ(kept.owner, "alice") << "the first issue makes the owner";
    EXPECT_TRUE(otherInstance->WasIssued("app"));
    EXPECT_FALSE(store->FindApp("APP")) << "application ids differ by case";

    otherInstance->KeepKey("kept", {"operator keystore", "operator-password"}, "");
    EXPECT_EQ(store->FindApp("kept")->owner, "") << "the operator's own";
    // Transfer tells whether the id exists, and sets the owner that Apps filters by. Without an
    // argument Apps lists both ids, whoever owns them.
    EXPECT_TRUE(store->Transfer("kept", "bob"));
    EXPECT_FALSE(store->Transfer("nosuch", "bob"));
    std::vector<std::string> bobs;
    for (const StoredApp& app : store->Apps("bob"))
        bobs.push_back(app.appId);
    EXPECT_EQ(bobs, std::vector<std::string>{"kept"});
    EXPECT_EQ(store->Apps().size(), 2u);

    store->AddProgram(Program("app_1", std::chrono::system_clock::now()));
    EXPECT_TRUE(store->ProgramFileOf("app_1", "alice"));
    for (const char* stranger : {"bob", "", "ALICE"})
        EXPECT_FALSE(store->ProgramFileOf("app_1", stranger)) << stranger;
}

TEST_P(ProgramStoreTest, ProgramsArePrunedByAgeAndCountAndSharedBetweenInstances)
{
    auto store = Open();
    store->KeepKey("app", {"keystore", "password"}, "alice");
    const auto now = std::chrono::system_clock::now();
    // ancient is 40 days old; recent1 to recent4 are 9, 8, 7 and 6 minutes old, so a higher number
    // is newer.
    store->AddProgram(Program("ancient", now - 40 * 24h));
    for (int n = 1; n <= 4; ++n)
        store->AddProgram(Program("recent" + std::to_string(n), now - std::chrono::minutes(10 - n)));
    // Read through a new connection, so the file must have reached the shared database.
    EXPECT_EQ(Open()->ProgramFile("recent1"), "file of recent1" + std::string("\0\xFF", 2));

    // The age limit of 30 days takes ancient, and the count of 3 takes recent1, the oldest of the
    // other four.
    store->Prune({24h * 30, 3});
    for (const char* gone : {"ancient", "recent1"})
        EXPECT_FALSE(store->ProgramFile(gone)) << gone;
    for (const char* kept : {"recent2", "recent3", "recent4"})
        EXPECT_TRUE(store->ProgramFile(kept)) << kept;
    EXPECT_TRUE(store->FindApp("app")) << "keys outlive their programs";
    EXPECT_THROW(store->AddProgram(Program("recent4", now)), DatabaseError) << "names are unique";
}

TEST_P(ProgramStoreTest, SlotsTakenAtOnceFromTwoInstancesNeverPassTheLimit)
{
    auto store = Open();
    auto otherInstance = Open();
    // The two counters use separate connections. A limit counted in memory would let five through
    // on each, ten in all.
    SharedCounts counts[] = {SharedCounts(store->SharedDatabase()), SharedCounts(otherInstance->SharedDatabase())};
    const auto start = SharedCounts::Clock::now();
    std::vector<std::future<std::chrono::milliseconds>> takes;
    for (int n = 0; n < 40; ++n) {
        // std::launch::async forces real threads; the default policy may put the calls off and run
        // them one by one at get.
        takes.push_back(std::async(std::launch::async, [&counts, n, start] {
            return counts[n % 2].Take("address 192.0.2.1", WindowLimit(5, 300s, start));
        }));
    }
    int taken = 0;
    for (auto& take : takes) {
        // Take returns zero when it got a slot, otherwise the time to wait. The forty calls pass
        // the same start time, so the 35 refused ones have the whole window of 300 s before them.
        const std::chrono::milliseconds wait = take.get();
        taken += wait.count() == 0;
        if (wait.count() > 0)
            EXPECT_EQ(std::chrono::ceil<std::chrono::seconds>(wait), 300s);
    }
    EXPECT_EQ(taken, 5) << "forty at once from two instances";
    // At 299 s the window is still open and full. A slot given back through the other instance can
    // be taken at that same moment, and at 300 s the count starts anew.
    EXPECT_GT(counts[0].Take("address 192.0.2.1", WindowLimit(5, 300s, start + 299s)).count(), 0);
    counts[1].GiveBack("address 192.0.2.1");
    EXPECT_EQ(counts[0].Take("address 192.0.2.1", WindowLimit(5, 300s, start + 299s)).count(), 0) << "a slot given back";
    EXPECT_EQ(counts[0].Take("address 192.0.2.1", WindowLimit(5, 300s, start + 300s)).count(), 0) << "a new window";
    EXPECT_EQ(counts[0].Take("address 192.0.2.2", WindowLimit(5, 300s, start)).count(), 0) << "another key";

    // An account's delay: five failures free, then each waits twice as long as the one before.
    const auto delay = [&](std::chrono::seconds at) { return counts[1].Take("account victim", GrowingDelay(5, 900s, 24h, start + at)); };
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(delay(0s).count(), 0) << n;
    EXPECT_EQ(delay(0s).count(), 0) << "the sixth is checked, and sets the first wait";
    EXPECT_EQ(delay(0s), 1000ms);
    // A refused try does not lengthen the wait. The sixth set one second and the refusal at 0 s
    // changed nothing; this seventh, accepted at 1 s, sets two seconds, which end at 3 s. At 2 s
    // one second is left.
    EXPECT_EQ(delay(1s).count(), 0);
    EXPECT_EQ(delay(2s), 1000ms) << "then two seconds";
    // Steps of 900 s outlast the longest wait, so the 20 tries pass while the wait doubles behind
    // them: 4, 8, 16 and so on to 512, then 900 in place of 1024.
    std::chrono::seconds at = 3s;
    for (int n = 0; n < 20; ++n, at += 900s)
        EXPECT_EQ(delay(at).count(), 0) << n;
    // Goes back to the time of the last accepted try, where the full wait is still to come.
    at -= 900s;
    EXPECT_EQ(delay(at), 900000ms) << "never longer than the cap";
    EXPECT_EQ(delay(at + 24h).count(), 0) << "failures a day old are forgotten";
    EXPECT_EQ(delay(at + 24h).count(), 0);
    // Two tries stand since the old ones were forgotten. Five more make seven, and the seventh at
    // one moment would have to wait; that they pass shows that Forget, called on the other
    // instance, cleared the count.
    counts[0].Forget("account victim");
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(delay(at + 24h).count(), 0) << "the owner's sign-in starts it again";
}

TEST_P(ProgramStoreTest, NamesAndIdsAreOneAfterCaseAndWidthFolding)
{
    // Full-width letters, the fi ligature, the Kelvin sign and sharp s fold to plain letters,
    // while a letter and its combining accent join into one character. Folding can therefore
    // change the number of characters.
    const std::pair<std::string, std::string> folded[] = {
        {"Victim", "victim"}, {"VICTIM", "victim"}, {"\uFF36\uFF29\uFF23\uFF34\uFF29\uFF2D", "victim"}, {"\uFB01sh", "fish"},
        {"\u212Aey", "key"}, {"Stra\u00DFe", "strasse"}, {"a\u0301", "\u00E1"}};
    for (const auto& [name, key] : folded)
        EXPECT_EQ(NameKey(name), key) << name;

    auto store = Open();
    AccountStore accounts(store->SharedDatabase());
    EXPECT_TRUE(accounts.AddPublisher("victim", "hash"));
    for (const char* alike : {"Victim", "VICTIM", "victim"})
        EXPECT_FALSE(accounts.AddPublisher(alike, "other hash")) << alike;
    EXPECT_EQ(accounts.Publishers(), std::vector<std::string>{"victim"});
    // Whichever form is typed, the stored spelling comes back. value_or supplies an empty name
    // when nothing is found, so a miss fails the comparison instead of reading an empty optional.
    for (const char* typed : {"victim", "Victim", "\uFF56\uFF49\uFF43\uFF54\uFF49\uFF4D"})
        EXPECT_EQ(accounts.FindPublisher(typed).value_or(AccountStore::Publisher{}).name, "victim") << typed;
    EXPECT_FALSE(accounts.FindPublisher("victim2"));

    store->KeepKey("victimapp", {"keystore", "password"}, "victim");
    // Lookups tell case apart, yet a new id that folds like an issued one is refused. The refusal
    // leaves nothing behind: VictimApp has neither a key nor an issued mark afterwards.
    EXPECT_THROW(Open()->KeepKey("VictimApp", {"keystore 2", "password 2"}, "mallory"), SimilarIdTaken);
    EXPECT_TRUE(store->WasSimilarIdIssued("VICTIMAPP"));
    EXPECT_FALSE(store->WasSimilarIdIssued("victimapp")) << "the id itself is no other id";
    EXPECT_FALSE(store->FindApp("VictimApp"));
    EXPECT_FALSE(store->WasIssued("VictimApp"));

    // The 8 bytes are the keystore text without its password; the program file then adds 1000.
    EXPECT_EQ(store->DiskUsedBy("victim"), 8);
    store->AddProgram({"victimapp_1", "victimapp", "App", std::string(1000, 'x'), std::chrono::system_clock::now()});
    EXPECT_EQ(store->DiskUsedBy("victim"), 1008);
    EXPECT_EQ(store->DiskUsedBy("mallory"), 0);
}

TEST(SqliteStore, AStoreMadeBeforeFoldingKeepsItsAccountsAndIdsThatFoldAlike)
{
    TempDir folder;
    const fs::path file = folder.path() / "store.sqlite";
    {
        // Builds the tables without any folded names. Victim is inserted first but has the later
        // time 2, so the order of insertion cannot pass for age.
        auto old = OpenSqliteDatabase(file);
        old->Run("CREATE TABLE applications (app_id TEXT PRIMARY KEY, keystore BLOB NOT NULL, keystore_password TEXT NOT NULL, "
                 "created_at BIGINT NOT NULL, owner TEXT)");
        old->Run("CREATE TABLE issued_ids (app_id TEXT PRIMARY KEY, issued_at BIGINT NOT NULL)");
        old->Run("CREATE TABLE publishers (name TEXT PRIMARY KEY, password_hash TEXT NOT NULL, created_at BIGINT NOT NULL)");
        for (const auto& [name, at] : {std::pair{"Victim", 2}, std::pair{"victim", 1}}) {
            old->Run("INSERT INTO publishers VALUES ($1, $2, $3)", {SqlValue::Text(name), SqlValue::Text(std::string("hash of ") + name), SqlValue::Integer(at)});
            old->Run("INSERT INTO applications VALUES ($1, $2, 'password', $3, $4)",
                     {SqlValue::Text(std::string(name) + "app"), SqlValue::Blob("keystore"), SqlValue::Integer(at), SqlValue::Text(name)});
        }
    }
    // An exact spelling finds its own account even though both fold alike. VICTIM matches neither
    // exactly and goes to victim, whose time 1 is the earlier.
    ProgramStore store(OpenSqliteDatabase(file));
    AccountStore accounts(store.SharedDatabase());
    EXPECT_EQ(accounts.FindPublisher("Victim")->passwordHash, "hash of Victim") << "both old accounts still sign in";
    EXPECT_EQ(accounts.FindPublisher("victim")->passwordHash, "hash of victim");
    EXPECT_EQ(accounts.FindPublisher("VICTIM")->name, "victim") << "the older one keeps the folded name";
    EXPECT_FALSE(accounts.AddPublisher("VICTIM", "hash"));
    // The first six letters of each id are the owner it was inserted with, so neither application
    // changed hands.
    for (const char* appId : {"Victimapp", "victimapp"})
        EXPECT_EQ(store.FindApp(appId)->owner, std::string(appId).substr(0, 6)) << appId;
    EXPECT_THROW(store.KeepKey("VICTIMAPP", {"keystore", "password"}, "mallory"), SimilarIdTaken);
    EXPECT_NO_THROW(ProgramStore(OpenSqliteDatabase(file))) << "opened again, nothing left to fill in";
}

TEST(SqliteStore, TheFileIsOwnerOnlyAndLogged)
{
    TempDir folder;
    const fs::path file = folder.path() / "store.sqlite";
    ProgramStore store(OpenSqliteDatabase(file));
    store.KeepKey("app", {"keystore", "password"}, "alice");
    // The store stays open during the check, because SQLite removes the -wal file when the last
    // connection closes. New rows go to that file first, keys included, so it needs the same mode.
    for (const fs::path& part : {file, fs::path(file.string() + "-wal")}) {
        struct stat status {};
        ASSERT_EQ(stat(part.c_str(), &status), 0) << part;
        EXPECT_EQ(status.st_mode & 0777, 0600u) << part;
    }
}

TEST(SqliteStore, AStoreDeletedReplacedOrMadeReadOnlyIsNoLongerIssuedInto)
{
    TempDir folder;
    const fs::path file = folder.path() / "store.sqlite";
    const fs::path ledger = folder.path() / "issued-ids.txt";
    // The ledger path stays the same while the database file comes and goes, so the ids of the
    // three cases add up in it.
    const auto reopen = [&] { return std::make_unique<ProgramStore>(OpenSqliteDatabase(file), ledger); };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"deleted", [&] { fs::remove(file); }},
        {"replaced", [&] {
             // Afterwards a valid store lies at the path again, but a different one, so
             // CheckIntact cannot be content with finding a file there.
             fs::rename(file, folder.path() / "aside.sqlite");
             ProgramStore other(OpenSqliteDatabase(file));
         }},
        {"made read-only", [&] { fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace); }},
    };
    for (const auto& [what, change] : changes) {
        auto store = reopen();
        // The first letters of the three labels make app_d, app_r and app_m, the ids looked up at
        // the end.
        store->KeepKey(std::string("app_") + what[0], {"keystore", "password"}, "alice");
        EXPECT_NO_THROW(store->CheckIntact()) << what;
        change();
        EXPECT_THROW(store->CheckIntact(), StoreUnavailable) << what;
        // Write permission has to come back before the next reopen. In the deleted case there is
        // no file to change, and the error code takes that failure without a throw.
        std::error_code gone;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, gone);
    }
    // Opened again on an empty store, the ledger beside it still knows every id ever issued.
    fs::remove(file);
    auto fresh = reopen();
    for (const char* appId : {"app_d", "app_r", "app_m"}) {
        // The key went with its database, but the ledger still makes the id count as issued.
        EXPECT_FALSE(fresh->FindApp(appId)) << appId;
        EXPECT_TRUE(fresh->WasIssued(appId)) << appId;
    }
    EXPECT_FALSE(fresh->WasIssued("app_x"));
}

TEST(SqliteStore, KeysAreSealedUnderTheServiceKeyAndOlderOnesStillRead)
{
    TempDir folder;
    const fs::path file = folder.path() / "store.sqlite";
    const KeySealer serviceKey(std::string(64, '1'));
    // Stored without a sealer, so this row is in plain form. The temporary store is gone by the
    // end of the statement.
    ProgramStore(OpenSqliteDatabase(file)).KeepKey("old", {"old keystore", "old-password"}, "alice");
    ProgramStore sealed(OpenSqliteDatabase(file), {}, serviceKey);
    sealed.KeepKey("new", {std::string("new\0keystore", 12), "new-password"}, "alice");
    // A bare connection shows the columns as they are stored, before any opening by the sealer.
    auto raw = OpenSqliteDatabase(file);
    const auto row = raw->Run("SELECT keystore, keystore_password FROM applications WHERE app_id = 'new'");
    EXPECT_EQ(row[0][0].find("keystore"), std::string::npos);
    EXPECT_EQ(row[0][1].find("new-password"), std::string::npos);
    EXPECT_EQ(sealed.FindApp("new")->key.keystore, std::string("new\0keystore", 12));
    EXPECT_EQ(sealed.FindApp("new")->key.password, "new-password");
    EXPECT_EQ(sealed.FindApp("old")->key.password, "old-password") << "rows from before the service key read as they are";

    // A sealed key opens with its service key only, and for its own id only.
    raw->Run("INSERT INTO applications (app_id, keystore, keystore_password, created_at) "
             "SELECT 'moved', keystore, keystore_password, created_at FROM applications WHERE app_id = 'new'");
    // The same sealed bytes do not open under another id, so copying a row does not give its key
    // to another application.
    EXPECT_THROW(sealed.FindApp("moved"), DatabaseError);
    EXPECT_THROW(ProgramStore(OpenSqliteDatabase(file)).FindApp("new"), DatabaseError);
    EXPECT_THROW(ProgramStore(OpenSqliteDatabase(file), {}, KeySealer(std::string(64, '2'))).FindApp("new"), DatabaseError);
    EXPECT_THROW(KeySealer("not a key"), std::invalid_argument);
}

TEST(PostgresStore, InstancesStartingTogetherOnAnEmptyDatabaseAllOpenIt)
{
    PostgresServer postgres;
    if (!postgres.Available())
        GTEST_SKIP() << postgres.Unavailable();
    // Three instances race to create the tables, and a race need not show in a single round, hence
    // five, each on an empty database.
    for (int round = 1; round <= 5; ++round) {
        const std::string connection = postgres.NewDatabase("together" + std::to_string(round));
        std::vector<std::future<std::string>> starts;
        for (int instance = 0; instance < 3; ++instance) {
            starts.push_back(std::async(std::launch::async, [&] {
                ProgramStore store(OpenPostgresDatabase(connection));
                store.CheckIntact();
                return StoreIdentity(*store.SharedDatabase());
            }));
        }
        std::set<std::string> identities;
        // get rethrows what the instance's thread threw, so a failed start is reported here with
        // its round. Equal identities collapse in the set to one.
        for (auto& start : starts)
            ASSERT_NO_THROW(identities.insert(start.get())) << "round " << round;
        EXPECT_EQ(identities.size(), 1u) << "one store, one identity";
    }
    // A store dropped and made anew under a running instance is not the one it opened.
    const std::string connection = postgres.NewDatabase("dropped");
    ProgramStore store(OpenPostgresDatabase(connection));
    auto admin = OpenPostgresDatabase(connection);
    // First store_info is missing, then a new instance creates it again with another identity.
    // store fails both times, because it holds to the identity it opened, while anew passes.
    admin->Run("DROP TABLE store_info");
    EXPECT_THROW(store.CheckIntact(), StoreUnavailable);
    ProgramStore anew(OpenPostgresDatabase(connection));
    EXPECT_THROW(store.CheckIntact(), StoreUnavailable);
    EXPECT_NO_THROW(anew.CheckIntact());
}

// The lambda puts Sqlite or Postgres in the test names, where googletest would use 0 and 1.
INSTANTIATE_TEST_SUITE_P(Backends, ProgramStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}
