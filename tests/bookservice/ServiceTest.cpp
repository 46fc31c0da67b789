/*
 * End-to-end tests that drive the service binary over HTTP and check its answers, its store and
 * the program files it issues. The BookServiceTest cases share one service, one data folder and
 * alice's session, so each uses application ids of its own and compares program counts before and
 * after. The other tests start services with options of their own. An issue is followed by posting
 * the form, reading reference and password from the answer page, downloading the program and
 * unpacking it with the desktop tool.
 */
#include "PostgresServer.h"
#include "ProcessRunner.h"
#include "ProgramStore.h"
#include "RunningService.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <map>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Bodies passed as one string need their content type named. In this encoding a plus sign stands
// for a space and %2F for a slash, which the test data below relies on.
const std::string kForm = "application/x-www-form-urlencoded";

// The first group of pattern in text, or "".
std::string Match(const std::string& text, const std::string& pattern)
{
    std::smatch found;
    // Searches anywhere in the text, so a pattern needs no anchors but must have a group. No match
    // and an empty group both give "", so callers that depend on a value check it first.
    return std::regex_search(text, found, std::regex(pattern)) ? found[1].str() : std::string();
}

ToolResult RunTool(std::vector<std::string> argv, std::vector<std::string> environment = {})
{
    return RunProcess({std::move(argv), std::move(environment), std::chrono::seconds(120)});
}

// The program files in the store of a service's data folder.
std::size_t ProgramsIn(const fs::path& dataFolder)
{
    // Reads the SQLite file directly while the service may still be running. It fits only services
    // that keep their store in the data folder, not those started with --database. The query
    // returns one row even for an empty table, so at(0) holds for a count of zero.
    const auto rows = OpenSqliteDatabase(dataFolder / "bookservice.sqlite")->Run("SELECT count(*) FROM programs");
    return std::stoul(rows.at(0).at(0));
}

std::string ReferenceOn(const std::string& page)
{
    // The value has the form id/name, and callers take the file name from behind the slash. The
    // raw string uses the delimiter re because the pattern itself contains a parenthesis followed
    // by a quote, which would end a plain raw string.
    return Match(page, R"re(id="sn" name="sn" readonly value="([^"]*)")re");
}

// A downloaded program file unpacked as the desktop program does: the key from its header, the
// application id from the project.
ToolResult Unpack(const std::string& programBytes, const std::string& appId, const fs::path& folder)
{
    const fs::path program = folder / "program.fvm";
    WriteFile(program, programBytes);
    // The key takes the first 32 bytes and is padded with blanks: "abc" and 29 blanks become
    // "abc". If there are only blanks, find_last_not_of gives npos, npos + 1 is 0, and the key
    // becomes empty.
    std::string key = programBytes.substr(0, 32);
    key.erase(key.find_last_not_of(' ') + 1);
    // Started from a folder of the test's own: the tool writes its report beside the jar it runs as.
    const fs::path jar = folder / "fvmtool.jar";
    // A test may unpack into the same folder twice, and create_symlink fails on a link that is
    // already there.
    if (!fs::is_symlink(jar))
        fs::create_symlink(FOLVANE_APP_DIR "/fvmtool.jar", jar);
    // The exit code does not follow the shell's convention: the tests expect 1 when the program
    // file was opened and 0 when the application id did not fit it. Callers therefore compare with
    // the exact number and do not test for zero as success.
    return RunTool({FOLVANE_JAVA, "-classpath", jar.string(), "com.marrowfen.tool.Unzipper", "-UZ",
                    program.string(), (folder / "staging").string(), "UTF-8", appId + "/" + key, "GBK", "Tom"});
}

// keytool's listing of the template's signing key, opened with password.
ToolResult ListKey(const fs::path& staging, const std::string& password)
{
    // With -storepass:env keytool takes the password from the environment variable named next,
    // here TRY_PASSWORD. A wrong password makes it exit with a code other than 0, which lets
    // callers test a password by listing the key.
    return RunTool({FOLVANE_KEYTOOL, "-list", "-v", "-keystore", (staging / "mffvm.keystore").string(), "-alias",
                    "jggyn6194", "-storepass:env", "TRY_PASSWORD"},
                   {"TRY_PASSWORD=" + password});
}

// A reader template of one class, for issues that are about the store and its limits.
fs::path OneClassTemplate(const fs::path& folder)
{
    const fs::path templateFolder = folder / "template";
    fs::create_directories(templateFolder);
    // Stands in for the real assembling of a template: it makes a bin folder inside its fourth
    // argument and puts a single Chapter.class there, whose content is just the word "class".
    // Issues from it need no compiler, but the result is no working reader.
    WriteFile(templateFolder / "assemble-template.sh", "#!/bin/sh\nmkdir -p \"$4/bin\"\necho class > \"$4/bin/Chapter.class\"\n");
    fs::permissions(templateFolder / "assemble-template.sh", fs::perms::owner_all);
    return templateFolder;
}

// The service binary run to its end with arguments; its exit code and all it printed.
std::pair<int, std::string> RunService(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {FOLVANE_BOOKSERVICE_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Fits only runs that end by themselves, such as an operator's command or a start that is
    // refused. A service that starts normally would go on listening; RunningService is for those.
    const ToolResult result = RunTool(argv);
    return {result.exitCode, result.output};
}

// The cookie named name (its "name=value") among a response's Set-Cookie headers, or "".
std::string CookieSet(const httplib::Response& response, const std::string& name)
{
    for (std::size_t n = 0; n < response.get_header_value_count("Set-Cookie"); ++n) {
        const std::string cookie = response.get_header_value("Set-Cookie", n);
        // The equals sign is part of the comparison, so a cookie whose name merely begins with
        // name does not match. A sign-in sets the session and the device cookie in separate
        // headers, hence the loop over them. "fvdevice=ab; Max-Age=9" gives "fvdevice=ab".
        if (cookie.starts_with(name + "="))
            return cookie.substr(0, cookie.find(';'));
    }
    return "";
}

// Starts the service once for the whole suite, because each test would otherwise pay for a start
// and a first compiled template. The members are static since gtest makes a new fixture object for
// each test. What one test issues stays in the store for the next, so tests must not assume an
// empty store or reuse another's application id.
class BookServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data_ = new TempDir;
        // Keys sealed under a service key kept beside, not in, the data folder.
        const fs::path serviceKey = data_->path().parent_path() / (data_->path().filename().string() + ".key");
        WriteFile(serviceKey, std::string(64, 'a') + "\n");
        // replace sets exactly these permission bits, whatever mode WriteFile left, so only the
        // owner can read the key.
        fs::permissions(serviceKey, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        service_ = new RunningService(data_->path(), {"--key-file", serviceKey.string()});
        // Needs the running service: SignIn adds the account to its store and then logs in over
        // HTTP.
        alice_ = new std::string(service_->SignIn("alice"));
    }
    static void TearDownTestSuite()
    {
        delete alice_;
        // The service has to stop before its data folder is deleted under it. The path of the key
        // file is worked out from data_, so the key must be removed before data_ is deleted as
        // well.
        delete service_;
        fs::remove(data_->path().parent_path() / (data_->path().filename().string() + ".key"));
        delete data_;
    }

    // Signed in as alice unless another session's cookie is given.
    static httplib::Result Post(const std::string& body, const std::string& page = "/perform.jsp", const std::string& cookie = "")
    {
        // An empty cookie means alice, not a request without a session; a test that wants to be a
        // stranger uses service_->Client() instead. Each call makes a client of its own, so calls
        // from several threads share no connection.
        return service_->ClientAs(cookie.empty() ? *alice_ : cookie).Post(page, body, kForm);
    }
    static httplib::Result Get(const std::string& path, const std::string& cookie = "")
    {
        return service_->ClientAs(cookie.empty() ? *alice_ : cookie).Get(path);
    }
    static std::size_t ProgramCount() { return ProgramsIn(data_->path()); }

    static TempDir* data_;
    static RunningService* service_;
    static std::string* alice_;
};

TempDir* BookServiceTest::data_ = nullptr;
RunningService* BookServiceTest::service_ = nullptr;
std::string* BookServiceTest::alice_ = nullptr;

// Checks the page a browser sees before anything is issued: its language, the escaping of values
// from the query, and the ids of its inputs, through which the desktop program exchanges the
// project's fields.
TEST_F(BookServiceTest, InformationPageOffersTheProjectFormInTheAskedLanguage)
{
    // %3Cb%3E1.0 decodes to <b>1.0, which would become markup if the page copied it unescaped.
    auto page = Get("/bookinfo.jsp?ver=%3Cb%3E1.0&enc=CHT");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    const std::string& html = page->body;
    EXPECT_NE(html.find("書籍資訊"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;1.0"), std::string::npos) << "the version must be escaped";
    EXPECT_NE(html.find(R"(<form method="post" action="perform.jsp?enc=CHT">)"), std::string::npos);
    EXPECT_NE(html.find(R"(href="Browser:close;bookinfo.jsp")"), std::string::npos);
    // Two fields of the application and three for each of ten books make 32 keys, from appid to
    // pubdate10.
    std::vector<std::string> keys = {"appid", "appname"};
    for (int n = 1; n <= 10; ++n) {
        for (const char* prefix : {"bookname", "author", "pubdate"})
            keys.push_back(prefix + std::to_string(n));
    }
    for (const std::string& key : keys)
        EXPECT_NE(html.find("id=\"" + key + "\" name=\"" + key + "\""), std::string::npos) << key;
    // Every input with an id is a project field: the ids are exactly the project keys.
    const std::regex anyId(R"re(<input[^>]* id="([^"]*)")re");
    // Counting complements the search above: each of the 32 keys was found, so a count of 32
    // leaves no room for an input with another id.
    std::size_t ids = std::distance(std::sregex_iterator(html.begin(), html.end(), anyId), std::sregex_iterator());
    EXPECT_EQ(ids, keys.size());
    // The project's form comes first: its button is the page's first, the sign-out one after it.
    EXPECT_LT(html.find(R"(<input type="submit" value="提交申請">)"), html.find(R"(action="logout.jsp)"));

    // A missing language code has to give the same simplified Chinese page as CHS.
    for (const char* simplified : {"/bookinfo.jsp?enc=CHS", "/bookinfo.jsp"}) {
        auto other = Get(simplified);
        ASSERT_TRUE(other);
        EXPECT_NE(other->body.find("书籍信息"), std::string::npos) << simplified;
    }
    // Any other language code reads English, and its forms keep asking for English.
    for (const char* english : {"/bookinfo.jsp?enc=ENU", "/bookinfo.jsp?enc=DEU"}) {
        auto other = Get(english);
        ASSERT_TRUE(other);
        EXPECT_NE(other->body.find("<h1>Book information</h1>"), std::string::npos) << english;
        EXPECT_NE(other->body.find(R"(action="perform.jsp?enc=ENU")"), std::string::npos) << english;
    }
}

// Follows one issue all the way: the form, the answer page, the download, the unpacked template
// and its signing key. Each stage takes its input from the one before, which is why most of the
// early checks are ASSERTs.
TEST_F(BookServiceTest, GoodRequestIssuesAProgramFileThatUnpacksIntoTheTemplate)
{
    // The store is shared with other tests, so only the difference to this count says anything.
    const std::size_t programsBefore = ProgramCount();
    // The values hold characters that are special in HTML, XML or Java source: ampersand, angle
    // brackets, both quotes, a backslash and a closing script tag. One that goes unescaped on the
    // way shows up as a broken page or a failed build.
    httplib::Params fields = {{"appid", "shelf_1"}, {"appname", "Tom & \"Jerry\" <书>"}, {"bookname1", "第一本"},
                              {"author1", "O'Neil \\ \"x\""}, {"pubdate1", "2024-01-02"}, {"bookname2", "</script>"},
                              {"enc", "CHS"}};
    // As a browser posts the form of bookinfo.jsp: from the service's own origin.
    const httplib::Headers sameOrigin = {{"Origin", "http://127.0.0.1:" + std::to_string(service_->Port())}};
    auto result = service_->ClientAs(*alice_).Post("/perform.jsp", sameOrigin, fields);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
    const std::string& html = result->body;
    const std::string reference = ReferenceOn(html);
    const std::string password = Match(html, R"(class="secret">([A-Za-z0-9]+)<)");
    // The part before the slash is the application id; the part behind it is the id again with
    // twelve hexadecimal digits, as in shelf_1/shelf_1_0123456789ab. That second part is the name
    // the download page takes.
    ASSERT_TRUE(std::regex_match(reference, std::regex("shelf_1/shelf_1_[0-9a-f]{12}"))) << reference;
    EXPECT_EQ(password.size(), 24u);
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-store");
    EXPECT_NE(html.find(R"(href="Browser:close;perform.jsp")"), std::string::npos);
    const std::string name = reference.substr(reference.find('/') + 1);
    EXPECT_NE(html.find("href=\"download?file=" + name + "\""), std::string::npos);

    auto download = Get("/download?file=" + name);
    ASSERT_TRUE(download);
    ASSERT_EQ(download->status, 200);
    // The .fvm ending is added here only. The download address takes the bare name, and a name
    // that already ends in .fvm is refused.
    EXPECT_EQ(download->get_header_value("Content-Disposition"), "attachment; filename=\"" + name + ".fvm\"");
    EXPECT_EQ(ProgramCount(), programsBefore + 1);
    // Only the templates folder may remain in work after an issue; anything else would pile up
    // with each request.
    for (const auto& entry : fs::directory_iterator(data_->path() / "work"))
        EXPECT_EQ(entry.path().filename(), "templates") << "scratch files left";

    TempDir unpacked;
    // The wrong id is tried first, in the same folder, so the later success cannot be left over
    // from an earlier unpacking. Exit code 0 means refused here and 1 means opened, see Unpack.
    EXPECT_EQ(Unpack(download->body, "other", unpacked.path()).exitCode, 0) << "a program file opens only for its own application id";
    const ToolResult u3 = Unpack(download->body, "shelf_1", unpacked.path());
    ASSERT_EQ(u3.exitCode, 1) << u3.output;

    // The trailing underscore is there because template is a C++ keyword.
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
    // A class file stores its string constants almost as plain UTF-8, so an ASCII name can be
    // found in the compiled bytes without decompressing or loading the class.
    EXPECT_NE(ReadFile(template_ / "bin/BookInfo.class").find("O'Neil"), std::string::npos) << "the issue's own book list";

    const ToolResult listed = ListKey(template_, password);
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find("PrivateKeyEntry"), std::string::npos) << listed.output;
    // The counter-check: with one character more the key must not open, so the listing above
    // succeeded because of the password.
    EXPECT_NE(ListKey(template_, password + "x").exitCode, 0);
}

// Every file below folder by its path relative to it.
std::map<std::string, std::string> FilesBelow(const fs::path& folder)
{
    // Keys are relative paths, so the trees of two folders can be compared entry by entry. Folders
    // themselves are left out, and an empty one therefore plays no part in a comparison.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
    }
    return files;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains from is not
    // replaced again: "a" to "ba" turns "a" into "ba" and ends. from must not be empty, because an
    // empty string is found at each position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Issues two ids from the same template, unpacks both and compares the trees after swapping one id
// for the other. Whatever still differs, apart from the keystore, was not derived from the id
// alone.
TEST_F(BookServiceTest, IdsIssuedFromOneCompiledTemplateDifferOnlyInTheirPackageAndKey)
{
    // Ids of one length: the renamed classes of one are then the other's, byte for byte, with the
    // id swapped; the books' fields are the same for both.
    const std::string ids[] = {"twin_aa", "twin_bb"};
    std::map<std::string, std::string> templates[2];
    TempDir unpacked[2];
    for (int n = 0; n < 2; ++n) {
        // Only the application id changes between the two turns. A different name or book would
        // change the compiled book list and spoil the comparison.
        auto result = Post("appid=" + ids[n] + "&appname=Twin&bookname1=One&author1=Someone");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
        const std::string reference = ReferenceOn(result->body);
        auto download = Get("/download?file=" + reference.substr(reference.find('/') + 1));
        ASSERT_TRUE(download);
        ASSERT_EQ(Unpack(download->body, ids[n], unpacked[n].path()).exitCode, 1);
        const ToolResult listed = ListKey(unpacked[n].path() / "staging", Match(result->body, R"(class="secret">([A-Za-z0-9]+)<)"));
        EXPECT_NE(listed.output.find("Owner: CN=" + ids[n] + ", O=Quirel Reader"), std::string::npos) << listed.output;
        // -Z1 prints one entry name a line, so the line break in the expected text makes sure that
        // the entry name ends there.
        const ToolResult archive = RunTool({"/usr/bin/unzip", "-Z1", (unpacked[n].path() / "staging/bin/com.zip").string()});
        EXPECT_NE(archive.output.find("com/marrowfen/mobile/quirel/" + ids[n] + "/ReaderActivity.class\n"), std::string::npos) << archive.output;
        EXPECT_EQ(archive.output.find("quirel/template"), std::string::npos) << archive.output;
        // Swapping the id in an archive's bytes would not give the other archive, as the checksums
        // stored inside change with the content. It has to go before FilesBelow reads the folder.
        fs::remove(unpacked[n].path() / "staging/bin/com.zip");  // its classes are those of the folder
        templates[n] = FilesBelow(unpacked[n].path() / "staging");
    }
    // With equal sizes, finding each path of the first tree in the second also means that the
    // second has no extra files.
    ASSERT_EQ(templates[0].size(), templates[1].size());
    EXPECT_NE(templates[0]["mffvm.keystore"], templates[1]["mffvm.keystore"]) << "each id has a key of its own";
    std::size_t classes = 0;
    for (const auto& [path, bytes] : templates[0]) {
        // bin/com/marrowfen/mobile/quirel/twin_aa/ReaderActivity.class is looked up as the same
        // path with twin_bb, since the id is part of the folder name too.
        const std::string otherPath = Replaced(path, ids[0], ids[1]);
        ASSERT_EQ(templates[1].count(otherPath), 1u) << otherPath;
        const std::string& other = templates[1][otherPath];
        // The package is searched for with slashes, as class files write it, with dots, as the
        // manifest does, and with a dollar sign.
        for (const char* placeholder : {"quirel/template", "quirel.template", "quirel$template"})
            EXPECT_EQ(other.find(placeholder), std::string::npos) << otherPath << " still names the template's package";
        // The keystore is left out because each id has its own key. EXPECT_TRUE on the comparison
        // keeps a failure from printing two whole binary files, as EXPECT_EQ would.
        if (path != "mffvm.keystore")
            EXPECT_TRUE(other == Replaced(bytes, ids[0], ids[1])) << otherPath << " differs beyond the id";
        // The condition adds 1 or 0. The total guards against a comparison that passes because
        // hardly any classes were there to compare.
        classes += path.starts_with("bin/com/marrowfen/mobile/quirel/" + ids[0] + "/") && path.ends_with(".class");
    }
    EXPECT_GT(classes, 50u) << "the reader's classes are in the id's package";
}

// Issues the same id twice and follows its key through the unpacked programs, the store and the
// export. The certificate's fingerprint serves as the key's identity throughout.
TEST_F(BookServiceTest, AnApplicationKeepsItsKeyAcrossIssuesAndShowsItsPasswordOnceUnlessAsked)
{
    // Empty during the first turn and filled at its end, so firstPassword.empty() tells the first
    // issue from the re-issue in the loop below.
    std::string firstPassword;
    std::string firstCertificate;
    for (const char* appName : {"First", "Second"}) {
        auto result = Post(std::string("appid=keeper&appname=") + appName + "&bookname1=" + appName);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
        std::string password = Match(result->body, R"(class="secret">([A-Za-z0-9]+)<)");
        const bool saysSameKey = result->body.find("与以前签发的相同") != std::string::npos;
        // The note about the same key must be missing on the first issue and present on the
        // second.
        EXPECT_EQ(saysSameKey, !firstPassword.empty()) << appName;
        if (!firstPassword.empty()) {
            EXPECT_TRUE(password.empty()) << "a re-issue shows the password only when asked";
            EXPECT_NE(result->body.find(R"(action="password.jsp?enc=CHS")"), std::string::npos);
            // The re-issue page shows no password, so it is asked for on its own page and then
            // compared with the first one at the end of the turn.
            auto shown = Post("appid=keeper", "/password.jsp");
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->status, 200);
            EXPECT_EQ(shown->get_header_value("Cache-Control"), "no-store");
            password = Match(shown->body, R"(class="secret">([A-Za-z0-9]+)<)");
        }
        const std::string reference = ReferenceOn(result->body);
        auto download = Get("/download?file=" + reference.substr(reference.find('/') + 1));
        ASSERT_TRUE(download);
        TempDir unpacked;
        ASSERT_EQ(Unpack(download->body, "keeper", unpacked.path()).exitCode, 1);
        // Signed with the first password, and the certificate is the same.
        const ToolResult listed = ListKey(unpacked.path() / "staging", firstPassword.empty() ? password : firstPassword);
        // On the second turn the key was opened with the password of the first issue, which fails
        // if the re-issue made a new key.
        ASSERT_EQ(listed.exitCode, 0) << listed.output;
        const std::string certificate = Match(listed.output, R"(SHA256: ([0-9A-F:]+))");
        // Without this, two listings with no fingerprint would compare equal and the test would
        // pass on nothing.
        ASSERT_FALSE(certificate.empty()) << listed.output;
        if (firstPassword.empty()) {
            firstPassword = password;
            firstCertificate = certificate;
        } else {
            EXPECT_EQ(password, firstPassword);
            EXPECT_EQ(certificate, firstCertificate);
        }
    }
    // At rest the key is sealed: the store alone gives neither keystore nor password.
    const auto row = OpenSqliteDatabase(data_->path() / "bookservice.sqlite")
                         ->Run("SELECT keystore, keystore_password FROM applications WHERE app_id = 'keeper'");
    ASSERT_EQ(row.size(), 1u);
    // The prefix marks a sealed value. Both columns need it, and the check after them makes sure
    // that the password does not stand behind the prefix in plain text.
    EXPECT_TRUE(row[0][0].starts_with("fvk1:"));
    EXPECT_TRUE(row[0][1].starts_with("fvk1:"));
    EXPECT_EQ(row[0][1].find(firstPassword), std::string::npos);

    // The owner exports the key for Google Play under a password of its own: the same certificate.
    EXPECT_EQ(Post("appid=keeper&password=export+password&again=other+password", "/export.jsp")->status, 400);
    // export+password reaches the service as "export password" with a blank, which is the spelling
    // keytool gets below. The request before this one differs only in its repeated password and
    // must be refused.
    auto exported = Post("appid=keeper&password=export+password&again=export+password", "/export.jsp");
    ASSERT_TRUE(exported);
    ASSERT_EQ(exported->status, 200) << exported->body;
    EXPECT_EQ(exported->get_header_value("Content-Disposition"), "attachment; filename=\"keeper.p12\"");
    TempDir p12;
    WriteFile(p12.path() / "keeper.p12", exported->body);
    // The exported file is read as PKCS12 and opened with the export password alone; the alias is
    // the same as in the template's keystore.
    const ToolResult listed = RunTool({FOLVANE_KEYTOOL, "-list", "-v", "-storetype", "PKCS12", "-keystore", (p12.path() / "keeper.p12").string(),
                                          "-alias", "jggyn6194", "-storepass:env", "TRY_PASSWORD"},
                                         {"TRY_PASSWORD=export password"});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find("PrivateKeyEntry"), std::string::npos);
    // An equal fingerprint shows that the export wraps the existing key under a new password and
    // does not make another.
    EXPECT_EQ(Match(listed.output, R"(SHA256: ([0-9A-F:]+))"), firstCertificate);
}

// Posts forms that must each be refused with status 400 and a page that names the field or value
// at fault. The program count is compared once, after the whole table.
TEST_F(BookServiceTest, RefusesIncompleteOrUnusableSubmissionsWithoutIssuing)
{
    const std::size_t programsBefore = ProgramCount();
    // Each pair is a request body and a text its answer must contain. a%2Fb arrives as a/b. %FF
    // cannot occur in UTF-8, and %C0%AF is an overlong spelling of the slash, which a strict
    // decoder has to reject. Cases with enc=CHT expect the message in traditional characters.
    const std::pair<const char*, const char*> cases[] = {
        {"", "缺少必填项：应用标识"},
        {"appname=Reader", "缺少必填项：应用标识"},
        {"appid=demo", "缺少必填项：应用名称"},
        {"appid=demo&appname=", "缺少必填项：应用名称"},
        {"appid=&appname=Reader", "缺少必填项：应用标识"},
        {"appid=a%2Fb&appname=Reader", "a/b"},
        {"appid=..&appname=Reader", ".."},
        {"appid=1abc&appname=Reader", "1abc"},
        {"appid=class&appname=Reader", "不能是 Java 关键字"},
        {"appid=a-b&appname=Reader", "a-b（只能用英文字母、数字和下划线）"},
        {"appid=_under&appname=Reader", "_under（不能以下划线开头"},
        {"appid=cvs&appname=Reader", "cvs（不能是 CVS 或 SCCS"},
        {"appid=SCCS&appname=Reader&enc=CHT", "SCCS（不能是 CVS 或 SCCS（打包工具會丟掉"},
        {"appid=demo&appname=%FF", "不是有效的 UTF-8 文本：应用名称"},
        {"appid=demo&appname=Reader&bookname3=%C0%AF&enc=CHT", "不是有效的 UTF-8 文字：第 3 本書 書名"},
    };
    for (const auto& [body, mentioned] : cases) {
        auto result = Post(body);
        ASSERT_TRUE(result) << body;
        EXPECT_EQ(result->status, 400) << body;
        // The reference field is what marks a successful issue, so a refusal must not carry it.
        // The link that closes the browser window has to be there all the same.
        EXPECT_EQ(result->body.find("id=\"sn\""), std::string::npos) << body;
        EXPECT_NE(result->body.find("Browser:close;perform.jsp"), std::string::npos) << body;
        EXPECT_NE(result->body.find(mentioned), std::string::npos) << body << " should name " << mentioned;
    }
    EXPECT_EQ(ProgramCount(), programsBefore);
}

TEST_F(BookServiceTest, DownloadServesOnlyIssuedProgramFilesByPlainName)
{
    // Names that cannot be a program's name give 400, a well-formed name that was not issued gives
    // 404. The path out of the folder is tried with an encoded and with a plain slash, since both
    // decode to ../secret.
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
        auto result = Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, status) << path;
        // Without this header a browser shows the refusal as a page and does not save it as a
        // program file.
        EXPECT_TRUE(result->get_header_value("Content-Disposition").empty()) << path;
    }
}

// Needs a service of its own, because the broken packer is set for the whole process. The failure
// comes late in an issue, when the sealing tool runs, so the earlier steps have already left
// scratch files to clean up.
TEST(BookServiceFailure, AToolFailureIsReportedAndLeavesNothingBehind)
{
    TempDir data;
    const fs::path brokenPacker = data.path() / "not-a-jar.jar";
    WriteFile(brokenPacker, "not a jar");
    RunningService service(data.path(), {"--packer-jar", brokenPacker.string()});
    auto result = service.ClientAs(service.SignIn("carol")).Post("/perform.jsp", "appid=demo&appname=Reader", kForm);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);
    EXPECT_EQ(result->body.find("id=\"sn\""), std::string::npos);
    // The page has to name the step that failed.
    EXPECT_NE(result->body.find("sealing the program file"), std::string::npos) << result->body;
    // The store is new, so the count can be compared with zero directly.
    EXPECT_EQ(ProgramsIn(data.path()), 0u);
    for (const auto& entry : fs::directory_iterator(data.path() / "work"))
        EXPECT_EQ(entry.path().filename(), "templates") << "scratch files left";
}

// Lets bob ask for what alice owns in several ways and searches the answers for her password, her
// program's bytes and its name. Afterwards the same requests are made without a valid session.
TEST_F(BookServiceTest, AnotherPublisherGetsNothingOfAnOwnedId)
{
    const std::string form = "appid=guarded&appname=Guarded&bookname1=One";
    // Bob sends the very same form while alice's issue runs: sharing it would hand him her program.
    auto alices = std::async(std::launch::async, [&] { return Post(form); });
    // Bob's account is made only after alice's request has been started in a thread of its own,
    // which gives her the lead in claiming the id. Each of the two has a client of its own.
    const std::string bob = service_->SignIn("bob");
    auto bobsFirst = Post(form, "/perform.jsp", bob);
    auto issued = alices.get();
    ASSERT_TRUE(issued && bobsFirst);
    ASSERT_EQ(issued->status, 200) << issued->body;
    const std::string reference = ReferenceOn(issued->body);
    const std::string name = reference.substr(reference.find('/') + 1);
    const std::string password = Match(issued->body, R"(class="secret">([A-Za-z0-9]+)<)");
    auto program = Get("/download?file=" + name);
    ASSERT_TRUE(program);
    ASSERT_EQ(program->status, 200);
    // The first 64 bytes include the 32 that hold the program's key, so finding them in an answer
    // means that the program itself leaked.
    const std::string programHead = program->body.substr(0, 64);
    // An empty password would be found at the start of each body and make the searches below
    // meaningless.
    ASSERT_FALSE(password.empty());

    // One request of bob's with the status it must get. The body also decides the method, so a
    // POST with an empty body cannot be expressed here.
    struct Ask {
        std::string page;
        std::string body;  // empty: GET
        int status;
    };
    // Issuing on an id that alice owns is refused with 403, while her program, password and key
    // answer 404, as if they did not exist. The last entry shows that bob's session itself works.
    const Ask asks[] = {
        {"/perform.jsp", form, 403},
        {"/perform.jsp", "appid=guarded&appname=Mine", 403},
        {"/download?file=" + name, "", 404},
        {"/password.jsp", "appid=guarded", 404},
        {"/export.jsp", "appid=guarded&password=export+password&again=export+password", 404},
        {"/bookinfo.jsp", "", 200},
    };
    EXPECT_EQ(bobsFirst->status, 403) << bobsFirst->body;
    std::vector<std::pair<std::string, std::string>> answers = {{form, bobsFirst->body}};  // what was asked, what came back
    for (const Ask& ask : asks) {
        auto answer = ask.body.empty() ? Get(ask.page, bob) : Post(ask.body, ask.page, bob);
        ASSERT_TRUE(answer) << ask.page;
        EXPECT_EQ(answer->status, ask.status) << ask.page << " " << ask.body;
        answers.emplace_back(ask.page + ask.body, answer->body);
    }
    for (const auto& [asked, body] : answers) {
        EXPECT_EQ(body.find(password), std::string::npos) << asked;
        EXPECT_EQ(body.find(programHead), std::string::npos) << asked;
        // An answer may repeat the name that bob put in his own request, so only requests without
        // the name are checked for it.
        if (asked.find(name) == std::string::npos)
            EXPECT_EQ(body.find("guarded_"), std::string::npos) << asked << ": no program name of alice's";
    }
    // Alice's program and id are refused exactly as ones that never existed, but for the name.
    const auto refusal = [&](const std::string& page, const std::string& body, const std::string& subject) {
        auto answer = body.empty() ? Get(page, bob) : Post(body, page, bob);
        std::string text = answer ? answer->body : "";
        // Searching from the start again ends, because NAME contains none of the subjects used
        // here. With the asked name blanked out, two refusals that quote different names can be
        // compared as a whole.
        for (std::size_t at = text.find(subject); at != std::string::npos; at = text.find(subject))
            text.replace(at, subject.size(), "NAME");
        return std::make_pair(answer ? answer->status : 0, text);
    };
    // Status and text have to be equal; a difference would tell bob which names and ids exist.
    EXPECT_EQ(refusal("/download?file=" + name, "", name), refusal("/download?file=nosuch_0123456789ab", "", "nosuch_0123456789ab"));
    EXPECT_EQ(refusal("/password.jsp", "appid=guarded", "guarded"), refusal("/password.jsp", "appid=neverseen", "neverseen"));

    // Without a session, or with a made-up one, the form leads to the sign-in page and nothing
    // else answers with more than a request to sign in.
    for (const std::string cookie : {"", "fvsession=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"}) {
        httplib::Client stranger = service_->Client();
        // On the first turn no Cookie header is sent at all; on the second it has the right form
        // but names no session.
        if (!cookie.empty())
            stranger.set_default_headers({{"Cookie", cookie}});
        auto info = stranger.Get("/bookinfo.jsp?enc=CHT&ver=1.2");
        ASSERT_TRUE(info);
        EXPECT_EQ(info->status, 303);
        // Language and version have to survive the detour through the sign-in page, so they are
        // carried along in the address.
        EXPECT_EQ(info->get_header_value("Location"), "login.jsp?enc=CHT&ver=1.2");
        for (const auto& answer : {stranger.Get("/download?file=" + name), stranger.Post("/perform.jsp", form, kForm),
                                   stranger.Post("/password.jsp", "appid=guarded", kForm)}) {
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 403);
            EXPECT_NE(answer->body.find("请先登录"), std::string::npos);
            // Only the download request names the program, and even its answer must not repeat
            // that name to a stranger.
            EXPECT_EQ(answer->body.find("guarded_"), std::string::npos);
        }
    }
}

// Uses a second service, since stopping the shared one would break the tests that follow.
TEST_F(BookServiceTest, StopsCleanlyOnTerm)
{
    TempDir otherData;
    RunningService other(otherData.path());
    // Stop returns the exit code only if the process ended by itself, so 0 shows that SIGTERM was
    // handled; a kill would give -1. The destructor calls Stop again and finds nothing left to do.
    EXPECT_EQ(other.Stop(), 0);
}

}

// Two services with separate data folders and one database: whatever the second knows of the
// first's work must have come through that database.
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

    // Sessions live in the shared store too: one sign-in serves every instance.
    const std::string cookie = first.SignIn("dora");
    auto issued = first.ClientAs(cookie).Post("/perform.jsp", "appid=shared&appname=Shared", kForm);
    ASSERT_TRUE(issued);
    ASSERT_EQ(issued->status, 200) << issued->body;
    const std::string reference = ReferenceOn(issued->body);
    auto download = second.ClientAs(cookie).Get("/download?file=" + reference.substr(reference.find('/') + 1));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->status, 200) << "a program issued by one instance is served by the other";

    // The re-issue runs on the instance that did not make the key, so it has to find the key in
    // the database. The changed name makes it a new form and not a repetition of the first.
    auto reissued = second.ClientAs(cookie).Post("/perform.jsp", "appid=shared&appname=Shared+2", kForm);
    ASSERT_TRUE(reissued);
    ASSERT_EQ(reissued->status, 200) << reissued->body;
    EXPECT_NE(reissued->body.find("与以前签发的相同"), std::string::npos);
    auto shown = second.ClientAs(cookie).Post("/password.jsp", "appid=shared", kForm);
    ASSERT_TRUE(shown);
    // The password shown by the second instance has to be the one the first printed when it made
    // the key.
    EXPECT_EQ(Match(shown->body, R"(class="secret">([A-Za-z0-9]+)<)"), Match(issued->body, R"(class="secret">([A-Za-z0-9]+)<)"));
    // No SQLite file in the data folder shows that the programs did not go into a local store
    // beside the database.
    EXPECT_FALSE(fs::exists(firstData.path() / "bookservice.sqlite"));
}

// Spreads failed sign-ins over two instances, so that neither reaches the limit of five by itself
// and only a count kept in the shared database can lock the account.
TEST(BookServiceOnPostgres, InstancesSharingAStoreEnforceOneSignInLimit)
{
    PostgresServer postgres;
    if (!postgres.Available())
        GTEST_SKIP() << postgres.Unavailable();
    const std::string database = postgres.NewDatabase("limited");
    TempDir firstData;
    TempDir secondData;
    RunningService first(firstData.path(), {"--database", database});
    RunningService second(secondData.path(), {"--database", database});
    const std::string password = first.AddPublisher("dora");
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Attempts 1, 3 and 5 go to the second instance, 2 and 4 to the first: three failures at
        // one and two at the other.
        auto wrong = (attempt % 2 == 0 ? first : second).Client().Post("/login.jsp", "name=dora&password=wrong+password", kForm);
        ASSERT_TRUE(wrong);
        EXPECT_EQ(wrong->status, 403) << attempt;
    }
    for (RunningService* instance : {&first, &second}) {
        // The password is the right one, so 429 can only come from the failures counted before.
        auto locked = instance->Client().Post("/login.jsp", "name=dora&password=" + password, kForm);
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->status, 429) << "the failures at both instances count together";
    }
}

// Takes one account from sign-up to sign-out and then reads the access log. The steps build on
// each other: the log check at the end counts the requests made here, so adding or removing one
// changes the expected number.
TEST(BookServiceAccounts, SignUpSignInThrottleAndSignOut)
{
    TempDir data;
    // Started without --open-signup, to show that sign-up is refused by default. It has a data
    // folder of its own and no access log.
    RunningService closed(data.path() / "closed");
    auto refused = closed.Client().Post("/signup.jsp", "name=eve&password=long+enough+1&again=long+enough+1", kForm);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403) << "sign-up is the operator's unless opened";

    const fs::path accessLog = data.path() / "access.log";
    RunningService service(data.path() / "open", {"--open-signup", "--behind-https", "--access-log", accessLog.string()});
    httplib::Client client = service.Client();
    // The order matters: the fourth entry makes the account that the last two collide with. Before
    // it come a name that begins with a hyphen, a password that is too short and two passwords
    // that differ. EVE shows that names are compared without regard to case.
    const std::pair<std::string, int> signUps[] = {
        {"name=-eve&password=long+enough+1&again=long+enough+1", 400},
        {"name=eve&password=short&again=short", 400},
        {"name=eve&password=long+enough+1&again=long+enough+2", 400},
        {"name=eve&password=long+enough+1&again=long+enough+1&enc=CHT&ver=2.0", 303},
        {"name=eve&password=another+one+1&again=another+one+1", 409},
        {"name=EVE&password=another+one+1&again=another+one+1", 409},
    };
    std::string cookie;
    for (const auto& [body, status] : signUps) {
        auto answer = client.Post("/signup.jsp", body, kForm);
        ASSERT_TRUE(answer) << body;
        EXPECT_EQ(answer->status, status) << body << answer->body;
        if (status == 303) {
            EXPECT_EQ(answer->get_header_value("Location"), "bookinfo.jsp?enc=CHT&ver=2.0");
            const std::string setCookie = answer->get_header_value("Set-Cookie");
            // 43200 seconds are twelve hours. Secure is expected because the service was started
            // with --behind-https.
            EXPECT_TRUE(std::regex_match(setCookie, std::regex("fvsession=[0-9a-f]{64}; Max-Age=43200; Path=/; HttpOnly; SameSite=Strict; Secure")))
                << setCookie;
            cookie = setCookie.substr(0, setCookie.find(';'));
        }
    }
    auto info = service.ClientAs(cookie).Get("/bookinfo.jsp");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 200);
    EXPECT_NE(info->body.find("已登录：eve"), std::string::npos);
    // The sign-up page states its rules before anything is refused, and the browser checks them.
    auto signUpPage = client.Get("/signup.jsp?enc=ENU");
    ASSERT_TRUE(signUpPage);
    EXPECT_NE(signUpPage->body.find("Password: 10 to 256 characters"), std::string::npos) << signUpPage->body;
    EXPECT_NE(signUpPage->body.find(R"(name="password" autocomplete="new-password" required minlength="10" maxlength="256")"),
              std::string::npos) << signUpPage->body;
    // The login inputs carry no ids: the program exchanges none of them with the project.
    auto login = client.Get("/login.jsp?enc=CHT");
    ASSERT_TRUE(login);
    EXPECT_NE(login->body.find("發布者登入"), std::string::npos);
    EXPECT_EQ(login->body.find(" id="), std::string::npos);
    EXPECT_NE(login->body.find("signup.jsp"), std::string::npos);

    // Forms from http pages are not the service's own behind https.
    auto plain = client.Post("/login.jsp", {{"Origin", "http://127.0.0.1:" + std::to_string(service.Port())}},
                             "name=eve&password=long+enough+1", kForm);
    // The password was right, so this 403 is about the Origin header, which names an http address.
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 403);

    // Five wrong passwords from an address, then even the right one waits.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        auto wrong = client.Post("/login.jsp", "name=eve&password=wrong+password", kForm);
        ASSERT_TRUE(wrong);
        // The fifth failure still gets the ordinary answer; the lock shows only from the sixth
        // attempt on. The form refused for its origin just before has not used up one of the five.
        EXPECT_EQ(wrong->status, 403) << attempt;
        EXPECT_NE(wrong->body.find("账号或密码不正确"), std::string::npos);
        EXPECT_TRUE(wrong->get_header_value("Set-Cookie").empty());
    }
    auto throttled = client.Post("/login.jsp", "name=eve&password=long+enough+1", kForm);
    ASSERT_TRUE(throttled);
    EXPECT_EQ(throttled->status, 429);
    EXPECT_FALSE(throttled->get_header_value("Retry-After").empty());
    EXPECT_TRUE(throttled->get_header_value("Set-Cookie").empty());

    auto out = service.ClientAs(cookie).Post("/logout.jsp", "enc=CHS", kForm);
    ASSERT_TRUE(out);
    EXPECT_NE(out->body.find("已退出登录"), std::string::npos);
    // Max-Age=0 makes the browser drop the cookie. The next request sends it again all the same,
    // to see whether the session is also gone on the service.
    EXPECT_NE(out->get_header_value("Set-Cookie").find("Max-Age=0"), std::string::npos);
    auto after = service.ClientAs(cookie).Get("/bookinfo.jsp");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 303) << "the session ended on the service, not only in the browser";

    // One line a request, with the publisher once signed in, and no secret.
    EXPECT_EQ(service.Stop(), 0);
    const std::string log = ReadFile(accessLog);
    // Six sign-ups, the information page, the sign-up and login pages, the form with a foreign
    // origin, five wrong passwords, the throttled sign-in, the sign-out and the last information
    // page make 18. The refused sign-up at the closed service is not among them.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 18) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(127\.0\.0\.1 - eve \[\d\d/\w{3}/\d{4}:\d\d:\d\d:\d\d \+0000\] "GET /bookinfo\.jsp HTTP/1\.1" 200 \d+ \d+\.\d{3}\n)")))
        << log;
    // Requests without a session have a dash where the publisher's name would stand.
    EXPECT_NE(log.find("127.0.0.1 - - ["), std::string::npos);
    // Words from the passwords used above, both cookie names, the session's value behind the
    // equals sign, and two query parameters: the log must contain no query string either.
    for (const char* secret : {"long", "enough", "wrong", "fvsession", "fvdevice", cookie.c_str() + cookie.find('=') + 1, "enc=", "ver="})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

// Removes, empties and swaps the store of a data folder and checks that the service notices, both
// while running and at the next start. The state of the folder carries over from step to step, so
// the blocks cannot be reordered.
TEST(BookServiceStore, AVanishedStoreIsNeitherIssuedIntoNorServedAgainUntilRestoredOrAccepted)
{
    TempDir folder;
    const fs::path data = folder.path() / "data";
    const fs::path file = data / "bookservice.sqlite";
    const std::vector<std::string> arguments = {"--template", OneClassTemplate(folder.path()).string()};
    int issues = 0;  // each form differs, so none shares an earlier issue
    const auto issue = [&issues](RunningService& service, const std::string& cookie, const std::string& appId) {
        // A request without an answer gives status 0, which equals none of the expected numbers.
        auto answer = service.ClientAs(cookie).Post("/perform.jsp", "appid=" + appId + "&appname=App" + std::to_string(++issues), kForm);
        return answer ? std::make_pair(answer->status, answer->body) : std::make_pair(0, std::string());
    };
    const auto signIn = [](RunningService& service, const std::string& body, const std::string& page = "/login.jsp") {
        auto answer = service.Client().Post(page, body, kForm);
        return answer ? std::make_pair(answer->status, answer->body) : std::make_pair(0, std::string());
    };
    fs::path kept = folder.path() / "kept.sqlite";
    {
        RunningService service(data, arguments);
        const std::string alice = service.SignIn("alice");
        ASSERT_EQ(issue(service, alice, "kept").first, 200);
        fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
        // With the file read-only the service has to answer 503 and keep running: once the
        // permissions are back, the next issue succeeds without a restart.
        const auto readOnly = issue(service, alice, "kept");
        EXPECT_EQ(readOnly.first, 503);
        EXPECT_NE(readOnly.second.find("程序文件库暂时不可用"), std::string::npos) << readOnly.second;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        EXPECT_EQ(issue(service, alice, "kept").first, 200);
        // Writes a consistent copy into one file, including changes that still sit in the
        // write-ahead log; copying only the database file could miss those. The target must not
        // hold a database yet.
        OpenSqliteDatabase(file)->Run("VACUUM INTO '" + kept.string() + "'");  // the operator's backup

        // SQLite keeps its write-ahead log and shared memory beside the database under these
        // endings; the empty one stands for the database itself. They are removed while the
        // service is still running.
        for (const char* part : {"", "-wal", "-shm"})
            fs::remove(file.string() + part);
        // The known and the new id are both refused, so the service does not quietly begin an
        // empty store.
        for (const char* appId : {"kept", "fresh"})
            EXPECT_EQ(issue(service, alice, appId).first, 503) << appId << ": nothing goes into a deleted store";
        // Nor is anyone signed in or up: the accounts went with the store.
        const auto refused = signIn(service, "name=alice&password=password+of+alice");
        EXPECT_EQ(refused.first, 503);
        EXPECT_NE(refused.second.find("账号库与本服务的记录不符"), std::string::npos) << refused.second;
    }
    // Started again on no store, on an empty one, or on another service's, it refuses to start and
    // says how to restore.
    TempDir otherData;
    {
        // Started and stopped at once, only to leave behind a valid store that belongs to another
        // service.
        RunningService other(otherData.path(), arguments);
    }
    // The first entry changes nothing, because the store is already gone, and has to come first
    // for that reason. The other two each put a different file in its place.
    const std::pair<const char*, std::function<void()>> replacements[] = {
        {"lost", [] {}},
        {"emptied", [&] { WriteFile(file, ""); }},
        {"another service's", [&] { fs::copy_file(otherData.path() / "bookservice.sqlite", file, fs::copy_options::overwrite_existing); }},
    };
    for (const auto& [what, replace] : replacements) {
        replace();
        // The refusal ends the process, so the run can be waited for. arguments[1] is the template
        // folder, given here as to the running services.
        const auto [exitCode, output] = RunService({"--port", "0", "--data", data.string(), "--template", arguments[1]});
        EXPECT_EQ(exitCode, 1) << what << ": " << output;
        EXPECT_NE(output.find("restore the store from the backup taken together with the service key"), std::string::npos) << what << ": " << output;
        EXPECT_NE(output.find("--accept-store"), std::string::npos) << output;
        const auto [listExit, listOutput] = RunService({"--data", data.string(), "--list-ids"});
        EXPECT_EQ(listExit, 1) << what << ": the operator's commands refuse it too: " << listOutput;
        // Only this case starts without a file; the others put one there themselves.
        if (std::string(what) == "lost")
            EXPECT_FALSE(fs::exists(file)) << "a refused start makes no store";
    }
    // Log and shared memory have to go too: left beside a restored database, they would belong to
    // a different one.
    const auto removeStore = [&file] {
        for (const char* part : {"", "-wal", "-shm"})
            fs::remove(file.string() + part);
    };

    // Restored from the backup, it is served again as it was.
    removeStore();
    fs::copy_file(kept, file);
    {
        RunningService restored(data, arguments);
        // alice comes back with the backup, so she signs in with her old password and is not added
        // again.
        EXPECT_EQ(signIn(restored, "name=alice&password=password+of+alice").first, 303);
    }
    // Accepted as new on purpose, it still refuses to make a new key for an id it issued.
    removeStore();
    // This run accepts the new store and ends. The service is started separately afterwards,
    // without the option.
    const auto [acceptExit, accepted] = RunService({"--data", data.string(), "--accept-store"});
    ASSERT_EQ(acceptExit, 0) << accepted;
    RunningService restarted(data, arguments);
    // The accepted store has no accounts, so alice has to be added anew before she can sign in.
    const std::string alice = restarted.SignIn("alice");
    const auto lost = issue(restarted, alice, "kept");
    // The store is new, yet the id is known as issued, so that record outlived the removed
    // database files. A fresh key would not match the programs already signed for this id, hence
    // 503 until the backup is restored, while an id not issued before goes through.
    EXPECT_EQ(lost.first, 503);
    EXPECT_NE(lost.second.find("从备份恢复"), std::string::npos) << lost.second;
    EXPECT_EQ(issue(restarted, alice, "fresh").first, 200);
}

// Separates the two limits on sign-ins: one locks an address after five failures, the other makes
// unknown browsers wait after failures on an account. The second must not keep out a browser with
// the account's device cookie.
TEST(BookServiceAccounts, WrongPasswordsAtOnceAreCheckedOnlyUpToTheLimitAndNeverLockTheOwnersBrowserOut)
{
    TempDir data;
    // Behind a proxy on 127.0.0.1, each request names its client address.
    RunningService service(data.path(), {"--trusted-proxy", "127.0.0.1", "--connections-per-client", "0"});
    const std::string password = service.AddPublisher("owner");
    const auto post = [&service](const std::string& address, const std::string& body, const std::string& cookie = "") {
        httplib::Headers headers = {{"X-Forwarded-For", address}};
        if (!cookie.empty())
            headers.emplace("Cookie", cookie);
        auto answer = service.Client().Post("/login.jsp", headers, body, kForm);
        // A failed request gives an empty Response, whose status matches none of the expected ones
        // and would show in the counts.
        return answer ? *answer : httplib::Response();
    };
    // The owner's browser signed in before, and keeps its device cookie.
    const httplib::Response first = post("198.51.100.1", "name=owner&password=" + password);
    ASSERT_EQ(first.status, 303);
    const std::string device = CookieSet(first, "fvdevice");
    EXPECT_TRUE(std::regex_match(device, std::regex("fvdevice=[0-9a-f]{64}"))) << device;
    // The device cookie is the second Set-Cookie header, behind the session. 34560000 seconds are
    // 400 days, so it far outlasts a session.
    EXPECT_NE(first.get_header_value("Set-Cookie", 1).find("Max-Age=34560000; Path=/; HttpOnly; SameSite=Strict"), std::string::npos);

    // Sends count wrong passwords from as many threads and counts the answers by status. n is
    // captured by value because the loop goes on changing it. The other captures are references,
    // which stay valid since each future is waited for before the function returns.
    const auto burst = [&](int count, const std::function<std::string(int)>& addressOf) {
        std::vector<std::future<httplib::Response>> answers;
        for (int n = 0; n < count; ++n)
            answers.push_back(std::async(std::launch::async, [&, n] { return post(addressOf(n), "name=owner&password=wrong+password"); }));
        std::map<int, int> statuses;
        // A status seen for the first time starts at 0. For the burst of forty the result is 403
        // five times and 429 thirty-five times.
        for (auto& answer : answers)
            ++statuses[answer.get().status];
        return statuses;
    };
    // Forty wrong passwords at once from one address: five are checked, the rest refused unchecked.
    EXPECT_EQ(burst(40, [](int) { return "203.0.113.1"; }), (std::map<int, int>{{403, 5}, {429, 35}}));
    // The address is locked, even for the right password.
    EXPECT_EQ(post("203.0.113.1", "name=owner&password=" + password).status, 429);

    // From many addresses, the account's failures only delay browsers it does not know: of
    // twenty at once, one is checked.
    auto attack = std::async(std::launch::async, [&] { return burst(20, [](int n) { return "203.0.113." + std::to_string(10 + n); }); });
    const httplib::Response owner = post("198.51.100.1", "name=owner&password=" + password, device);
    std::map<int, int> attacked = attack.get();
    // The first checked sets a wait of a second: on a slow machine a late one may come after it.
    EXPECT_GE(attacked[403], 1);
    EXPECT_LE(attacked[403], 2);
    // One checked and 19 refused, or 2 and 18: the sum shows that each request was answered in one
    // of these two ways.
    EXPECT_EQ(attacked[403] + attacked[429], 20);
    EXPECT_EQ(owner.status, 303) << "the owner's browser signs in during the attack";
    EXPECT_EQ(CookieSet(owner, "fvdevice"), device) << "and keeps its device cookie";
    // A device cookie spares the wait, not the password.
    EXPECT_EQ(post("198.51.100.1", "name=owner&password=wrong+password", device).status, 403);
}

// Runs into each quota in turn with a small limit and looks into the work folder along the way.
// The quotas count what came before, so the requests depend on their order.
TEST(BookServiceQuotas, APublishersIdsIssuesAndDiskAreLimitedAndAnIssueLeavesOnlyItsProgramFile)
{
    TempDir folder;
    const fs::path data = folder.path() / "data";
    const std::string templateFolder = OneClassTemplate(folder.path()).string();
    int issues = 0;  // each form differs, so none shares an earlier issue
    const auto issue = [&issues](RunningService& service, const std::string& cookie, const std::string& appId) {
        // The language is set to English because the messages are compared in English below.
        auto answer = service.ClientAs(cookie).Post("/perform.jsp", "appid=" + appId + "&appname=App" + std::to_string(++issues) + "&enc=ENU", kForm);
        return answer ? std::make_pair(answer->status, answer->body) : std::make_pair(0, std::string());
    };
    const auto workFiles = [&data] {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(data / "work"))
            files.push_back(fs::relative(entry.path(), data / "work").string());
        // The order in which a folder is listed is not defined, so the names are sorted to make
        // two listings comparable.
        std::sort(files.begin(), files.end());
        return files;
    };
    {
        // With 2 new ids a day and 3 issues an hour, alice's calls run as follows: first and
        // second use up both ids and two issues, Second and third are refused and cost nothing,
        // the re-issue of first is the third issue, and the one after it is over the limit.
        RunningService service(data, {"--template", templateFolder, "--new-ids-per-day", "2", "--issues-per-hour", "3"});
        const std::string alice = service.SignIn("alice");
        const std::string bob = service.SignIn("bob");
        ASSERT_EQ(issue(service, alice, "first").first, 200);
        // The first issue may leave the compiled template behind; the second, for another id, must
        // add nothing to that.
        const std::vector<std::string> afterOne = workFiles();
        ASSERT_EQ(issue(service, alice, "second").first, 200);
        EXPECT_EQ(workFiles(), afterOne) << "no renamed template is kept for a new id";
        for (const std::string& file : afterOne)
            EXPECT_TRUE(file.starts_with("templates")) << file;

        // Ids and names are one whatever their case: another's id, and one's own, in other capitals.
        const auto similar = issue(service, bob, "FIRST");
        EXPECT_EQ(similar.first, 409);
        EXPECT_NE(similar.second.find("only in case or character width"), std::string::npos) << similar.second;
        // Refused for its likeness to alice's own id, so the check concerns more than the ids of
        // other publishers.
        EXPECT_EQ(issue(service, alice, "Second").first, 409);

        const auto thirdId = issue(service, alice, "third");
        EXPECT_EQ(thirdId.first, 429) << "two new ids a day";
        EXPECT_NE(thirdId.second.find("Limit a day: 2"), std::string::npos) << thirdId.second;
        EXPECT_EQ(issue(service, alice, "first").first, 200) << "a re-issue is no new id";
        const auto fifth = issue(service, alice, "first");
        EXPECT_EQ(fifth.first, 429) << "three issues an hour, refused ones not counted";
        EXPECT_NE(fifth.second.find("Limit an hour: 3"), std::string::npos) << fifth.second;
        // Bob's earlier refusal for FIRST has not used up anything of his, and alice's full quotas
        // do not touch him.
        EXPECT_EQ(issue(service, bob, "bobs").first, 200) << "each publisher has quotas of their own";
    }
    // The service above has ended with its block, so two processes do not work on one data folder.
    // With a limit of 0 MiB even the first program of a new publisher is too much, and 507 is the
    // status for insufficient storage.
    RunningService full(data, {"--template", templateFolder, "--disk-per-account", "0"});
    const auto disk = issue(full, full.SignIn("carol"), "carols");
    EXPECT_EQ(disk.first, 507);
    EXPECT_NE(disk.second.find("Limit: 0 MiB"), std::string::npos) << disk.second;
}
