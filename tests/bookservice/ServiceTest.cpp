#include "PostgresServer.h"
#include "ProcessRunner.h"
#include "ProgramStore.h"
#include "RunningService.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <regex>

namespace fs = std::filesystem;

namespace {

const std::string kForm = "application/x-www-form-urlencoded";

// The first group of pattern in text, or "".
std::string Match(const std::string& text, const std::string& pattern)
{
    std::smatch found;
    return std::regex_search(text, found, std::regex(pattern)) ? found[1].str() : std::string();
}

ProcessResult RunTool(std::vector<std::string> argv, std::vector<std::string> environment = {})
{
    return RunProcess({std::move(argv), std::move(environment), std::chrono::seconds(120)});
}

// The program files in the store of a service's data folder.
std::size_t ProgramsIn(const fs::path& dataFolder)
{
    const auto rows = OpenSqliteDatabase(dataFolder / "bookservice.sqlite")->Run("SELECT count(*) FROM programs");
    return std::stoul(rows.at(0).at(0));
}

std::string ReferenceOn(const std::string& page)
{
    return Match(page, R"re(id="sn" name="sn" readonly value="([^"]*)")re");
}

// A downloaded program file unpacked as the desktop program does: the key from its header, the
// application id from the project.
ProcessResult Unpack(const std::string& programBytes, const std::string& appId, const fs::path& folder)
{
    const fs::path program = folder / "program.fvm";
    WriteFile(program, programBytes);
    std::string key = programBytes.substr(0, 32);
    key.erase(key.find_last_not_of(' ') + 1);
    return RunTool({FOLVANE_JAVA, "-classpath", FOLVANE_APP_DIR "/fvmtool.jar", "com.marrowfen.tool.Unzipper", "-UZ",
                    program.string(), (folder / "staging").string(), "UTF-8", appId + "/" + key, "GBK", "Tom"});
}

// keytool's listing of the template's signing key, opened with password.
ProcessResult ListKey(const fs::path& staging, const std::string& password)
{
    return RunTool({FOLVANE_KEYTOOL, "-list", "-v", "-keystore", (staging / "mffvm.keystore").string(), "-alias",
                    "jggyn6194", "-storepass:env", "TRY_PASSWORD"},
                   {"TRY_PASSWORD=" + password});
}

class BookServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data_ = new TempDir;
        service_ = new RunningService(data_->path());
    }
    static void TearDownTestSuite()
    {
        delete service_;
        delete data_;
    }

    static httplib::Result Post(const std::string& body)
    {
        return service_->Client().Post("/perform.jsp", body, kForm);
    }
    static std::size_t ProgramCount() { return ProgramsIn(data_->path()); }

    static TempDir* data_;
    static RunningService* service_;
};

TempDir* BookServiceTest::data_ = nullptr;
RunningService* BookServiceTest::service_ = nullptr;

TEST_F(BookServiceTest, InformationPageOffersTheProjectFormInTheAskedLanguage)
{
    auto page = service_->Client().Get("/bookinfo.jsp?ver=%3Cb%3E1.0&enc=CHT");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    const std::string& html = page->body;
    EXPECT_NE(html.find("書籍資訊"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;1.0"), std::string::npos) << "the version must be escaped";
    EXPECT_NE(html.find(R"(<form method="post" action="perform.jsp?enc=CHT">)"), std::string::npos);
    EXPECT_NE(html.find(R"(href="Browser:close;bookinfo.jsp")"), std::string::npos);
    std::vector<std::string> keys = {"appid", "appname"};
    for (int n = 1; n <= 10; ++n) {
        for (const char* prefix : {"bookname", "author", "pubdate"})
            keys.push_back(prefix + std::to_string(n));
    }
    for (const std::string& key : keys)
        EXPECT_NE(html.find("id=\"" + key + "\" name=\"" + key + "\""), std::string::npos) << key;
    // Every input with an id is a project field: the ids are exactly the project keys.
    const std::regex anyId(R"re(<input[^>]* id="([^"]*)")re");
    std::size_t ids = std::distance(std::sregex_iterator(html.begin(), html.end(), anyId), std::sregex_iterator());
    EXPECT_EQ(ids, keys.size());
    EXPECT_NE(html.find(R"(<input type="submit" value=")"), std::string::npos);

    for (const char* simplified : {"/bookinfo.jsp?enc=CHS", "/bookinfo.jsp"}) {
        auto other = service_->Client().Get(simplified);
        ASSERT_TRUE(other);
        EXPECT_NE(other->body.find("书籍信息"), std::string::npos) << simplified;
    }
}

TEST_F(BookServiceTest, GoodRequestIssuesAProgramFileThatUnpacksIntoTheTemplate)
{
    const std::size_t programsBefore = ProgramCount();
    httplib::Params fields = {{"appid", "shelf_1"}, {"appname", "Tom & \"Jerry\" <书>"}, {"bookname1", "第一本"},
                              {"author1", "O'Neil \\ \"x\""}, {"pubdate1", "2024-01-02"}, {"bookname2", "</script>"},
                              {"enc", "CHS"}};
    // As a browser posts the form of bookinfo.jsp: from the service's own origin.
    const httplib::Headers sameOrigin = {{"Origin", "http://127.0.0.1:" + std::to_string(service_->Port())}};
    auto result = service_->Client().Post("/perform.jsp", sameOrigin, fields);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
    const std::string& html = result->body;
    const std::string reference = ReferenceOn(html);
    const std::string password = Match(html, R"(keystore_password=([A-Za-z0-9]+)<)");
    ASSERT_TRUE(std::regex_match(reference, std::regex("shelf_1/shelf_1_[0-9a-f]{12}"))) << reference;
    EXPECT_EQ(password.size(), 24u);
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-store");
    EXPECT_NE(html.find(R"(href="Browser:close;perform.jsp")"), std::string::npos);
    const std::string name = reference.substr(reference.find('/') + 1);
    EXPECT_NE(html.find("href=\"download?file=" + name + "\""), std::string::npos);

    auto download = service_->Client().Get("/download?file=" + name);
    ASSERT_TRUE(download);
    ASSERT_EQ(download->status, 200);
    EXPECT_EQ(download->get_header_value("Content-Disposition"), "attachment; filename=\"" + name + ".fvm\"");
    EXPECT_EQ(ProgramCount(), programsBefore + 1);
    for (const auto& entry : fs::directory_iterator(data_->path() / "work"))
        EXPECT_EQ(entry.path().filename(), "templates") << "scratch files left";

    TempDir unpacked;
    EXPECT_EQ(Unpack(download->body, "other", unpacked.path()).exitCode, 0) << "a program file opens only for its own application id";
    const ProcessResult u3 = Unpack(download->body, "shelf_1", unpacked.path());
    ASSERT_EQ(u3.exitCode, 1) << u3.output;

    const fs::path template_ = unpacked.path() / "staging";
    const std::string packageFolder = "bin/com/marrowfen/mobile/quirel/shelf_1";
    for (const std::string& entry : std::vector<std::string>{"AndroidManifest.xml", "res/drawable-hdpi/tomelet.png", "res/drawable-mdpi/tomelet.png",
                                    "res/drawable-ldpi/tomelet.png", "res/values/strings.xml", "res.zip", "bin/Chapter.class",
                                    "bin/com.zip", "bin/BookInfo.class", "mffvm.keystore", packageFolder + "/config.ini",
                                    packageFolder + "/ReaderActivity.class"})
        EXPECT_TRUE(fs::is_regular_file(template_ / entry)) << entry;
    EXPECT_TRUE(fs::is_directory(template_ / packageFolder / "demo"));
    const std::string manifest = ReadFile(template_ / "AndroidManifest.xml");
    EXPECT_NE(manifest.find("android:versionCode=\"1\""), std::string::npos);
    EXPECT_NE(manifest.find("package=\"com.marrowfen.mobile.quirel.shelf_1\""), std::string::npos);
    EXPECT_NE(ReadFile(template_ / packageFolder / "config.ini").find("encoding=GBK"), std::string::npos);
    EXPECT_NE(ReadFile(template_ / "bin/BookInfo.class").find("O'Neil"), std::string::npos) << "the issue's own book list";

    const ProcessResult listed = ListKey(template_, password);
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find("PrivateKeyEntry"), std::string::npos) << listed.output;
    EXPECT_NE(ListKey(template_, password + "x").exitCode, 0);
}

TEST_F(BookServiceTest, AnApplicationKeepsItsKeyAcrossIssues)
{
    std::string firstPassword;
    std::string firstCertificate;
    for (const char* appName : {"First", "Second"}) {
        auto result = Post(std::string("appid=keeper&appname=") + appName + "&bookname1=" + appName);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
        const std::string password = Match(result->body, R"(keystore_password=([A-Za-z0-9]+)<)");
        const bool saysSameKey = result->body.find("与以前签发的相同") != std::string::npos;
        EXPECT_EQ(saysSameKey, !firstPassword.empty()) << appName;
        const std::string reference = ReferenceOn(result->body);
        auto download = service_->Client().Get("/download?file=" + reference.substr(reference.find('/') + 1));
        ASSERT_TRUE(download);
        TempDir unpacked;
        ASSERT_EQ(Unpack(download->body, "keeper", unpacked.path()).exitCode, 1);
        // Signed with the first password, and the certificate is the same.
        const ProcessResult listed = ListKey(unpacked.path() / "staging", firstPassword.empty() ? password : firstPassword);
        ASSERT_EQ(listed.exitCode, 0) << listed.output;
        const std::string certificate = Match(listed.output, R"(SHA256: ([0-9A-F:]+))");
        ASSERT_FALSE(certificate.empty()) << listed.output;
        if (firstPassword.empty()) {
            firstPassword = password;
            firstCertificate = certificate;
        } else {
            EXPECT_EQ(password, firstPassword);
            EXPECT_EQ(certificate, firstCertificate);
        }
    }
}

TEST_F(BookServiceTest, RefusesIncompleteOrUnusableSubmissionsWithoutIssuing)
{
    const std::size_t programsBefore = ProgramCount();
    const std::pair<const char*, const char*> cases[] = {
        {"", "appid"},
        {"appname=Reader", "appid"},
        {"appid=demo", "appname"},
        {"appid=demo&appname=", "appname"},
        {"appid=&appname=Reader", "appid"},
        {"appid=a%2Fb&appname=Reader", "a/b"},
        {"appid=..&appname=Reader", ".."},
        {"appid=1abc&appname=Reader", "1abc"},
        {"appid=class&appname=Reader", "class"},
        {"appid=a-b&appname=Reader", "a-b"},
        {"appid=demo&appname=%FF", "appname"},
        {"appid=demo&appname=Reader&bookname3=%C0%AF", "bookname3"},
    };
    for (const auto& [body, mentioned] : cases) {
        auto result = Post(body);
        ASSERT_TRUE(result) << body;
        EXPECT_EQ(result->status, 400) << body;
        EXPECT_EQ(result->body.find("id=\"sn\""), std::string::npos) << body;
        EXPECT_NE(result->body.find("Browser:close;perform.jsp"), std::string::npos) << body;
        EXPECT_NE(result->body.find(mentioned), std::string::npos) << body << " should name " << mentioned;
    }
    EXPECT_EQ(ProgramCount(), programsBefore);
}

TEST_F(BookServiceTest, DownloadServesOnlyIssuedProgramFilesByPlainName)
{
    const std::pair<const char*, int> cases[] = {
        {"/download?file=..%2Fsecret", 400},
        {"/download?file=../secret", 400},
        {"/download?file=%2Fetc%2Fpasswd", 400},
        {"/download?file=a%5Cb", 400},
        {"/download?file=x.fvm", 400},
        {"/download?file=", 400},
        {"/download", 400},
        {"/download?file=nosuch_0123", 404},
    };
    for (const auto& [path, status] : cases) {
        auto result = service_->Client().Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, status) << path;
        EXPECT_TRUE(result->get_header_value("Content-Disposition").empty()) << path;
    }
}

TEST(BookServiceFailure, AToolFailureIsReportedAndLeavesNothingBehind)
{
    TempDir data;
    const fs::path brokenPacker = data.path() / "not-a-jar.jar";
    WriteFile(brokenPacker, "not a jar");
    RunningService service(data.path(), {"--packer-jar", brokenPacker.string()});
    auto result = service.Client().Post("/perform.jsp", "appid=demo&appname=Reader", kForm);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);
    EXPECT_EQ(result->body.find("id=\"sn\""), std::string::npos);
    EXPECT_NE(result->body.find("sealing the program file"), std::string::npos) << result->body;
    EXPECT_EQ(ProgramsIn(data.path()), 0u);
    for (const auto& entry : fs::directory_iterator(data.path() / "work"))
        EXPECT_EQ(entry.path().filename(), "templates") << "scratch files left";
}

TEST_F(BookServiceTest, StopsCleanlyOnTerm)
{
    TempDir otherData;
    RunningService other(otherData.path());
    EXPECT_EQ(other.Stop(), 0);
}

}

TEST(BookServiceOnPostgres, InstancesSharingAStoreShareProgramsAndKeys)
{
    PostgresServer postgres;
    if (!postgres.Available())
        GTEST_SKIP() << postgres.Unavailable();
    const std::string database = postgres.NewDatabase("shared");
    TempDir firstData;
    TempDir secondData;
    RunningService first(firstData.path(), {"--database", database});
    RunningService second(secondData.path(), {"--database", database});

    auto issued = first.Client().Post("/perform.jsp", "appid=shared&appname=Shared", kForm);
    ASSERT_TRUE(issued);
    ASSERT_EQ(issued->status, 200) << issued->body;
    const std::string reference = ReferenceOn(issued->body);
    auto download = second.Client().Get("/download?file=" + reference.substr(reference.find('/') + 1));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->status, 200) << "a program issued by one instance is served by the other";

    auto reissued = second.Client().Post("/perform.jsp", "appid=shared&appname=Shared+2", kForm);
    ASSERT_TRUE(reissued);
    ASSERT_EQ(reissued->status, 200) << reissued->body;
    EXPECT_EQ(Match(reissued->body, R"(keystore_password=([A-Za-z0-9]+)<)"), Match(issued->body, R"(keystore_password=([A-Za-z0-9]+)<)"));
    EXPECT_FALSE(fs::exists(firstData.path() / "bookservice.sqlite"));
}
