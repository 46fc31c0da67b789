#include "PostgresServer.h"
#include "ProgramStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The same store behaviour on SQLite in a data folder and on a PostgreSQL server of its own.
enum class Backend { Sqlite, Postgres };

class ProgramStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    static void TearDownTestSuite()
    {
        delete postgres_;
        postgres_ = nullptr;
    }

    void SetUp() override
    {
        if (GetParam() == Backend::Postgres) {
            if (postgres_ == nullptr)
                postgres_ = new PostgresServer;
            if (!postgres_->Available())
                GTEST_SKIP() << postgres_->Unavailable();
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

TEST_P(ProgramStoreTest, TheFirstKeyOfAnApplicationIsKeptForGood)
{
    auto store = Open();
    auto otherInstance = Open();
    EXPECT_FALSE(store->FindKey("app"));
    const AppKey first{std::string("keystore\0bytes\x80", 15), "first-password"};
    EXPECT_EQ(store->KeepKey("app", first).password, "first-password");
    const AppKey kept = otherInstance->KeepKey("app", {"another keystore", "second-password"});
    EXPECT_EQ(kept.keystore, first.keystore);
    EXPECT_EQ(kept.password, first.password);
    EXPECT_EQ(store->FindKey("app")->keystore, first.keystore);
    EXPECT_FALSE(store->FindKey("APP")) << "application ids differ by case";
}

TEST_P(ProgramStoreTest, ProgramsArePrunedByAgeAndCountAndSharedBetweenInstances)
{
    auto store = Open();
    store->KeepKey("app", {"keystore", "password"});
    const auto now = std::chrono::system_clock::now();
    store->AddProgram(Program("ancient", now - 40 * 24h));
    for (int n = 1; n <= 4; ++n)
        store->AddProgram(Program("recent" + std::to_string(n), now - std::chrono::minutes(10 - n)));
    EXPECT_EQ(Open()->ProgramFile("recent1"), "file of recent1" + std::string("\0\xFF", 2));

    store->Prune({24h * 30, 3});
    for (const char* gone : {"ancient", "recent1"})
        EXPECT_FALSE(store->ProgramFile(gone)) << gone;
    for (const char* kept : {"recent2", "recent3", "recent4"})
        EXPECT_TRUE(store->ProgramFile(kept)) << kept;
    EXPECT_TRUE(store->FindKey("app")) << "keys outlive their programs";
    EXPECT_THROW(store->AddProgram(Program("recent4", now)), DatabaseError) << "names are unique";
}

TEST(SqliteStore, TheFileIsOwnerOnlyAndLogged)
{
    TempDir folder;
    const fs::path file = folder.path() / "store.sqlite";
    ProgramStore store(OpenSqliteDatabase(file));
    store.KeepKey("app", {"keystore", "password"});
    for (const fs::path& part : {file, fs::path(file.string() + "-wal")}) {
        struct stat status {};
        ASSERT_EQ(stat(part.c_str(), &status), 0) << part;
        EXPECT_EQ(status.st_mode & 0777, 0600u) << part;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ProgramStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}
