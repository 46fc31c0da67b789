/*
 * Runs whole book builds against fake external tools in a temporary folder and checks the tools'
 * arguments, the messages, the saved project values and the files left behind. The fixture lays
 * out a program folder, a JDK folder and a project that builds, and each test changes one thing
 * before calling Build. Environment variables tell the fake tools where to fail and what to say,
 * and the tools log their calls to a file that Calls reads back. That log outlives a build, so a
 * test that counts calls over several builds removes it in between.
 */
#include "BuildTestDoubles.h"
#include "FakeTools.h"
#include "PictureHeaders.h"
#include "apkbuild/BuildPipeline.h"
#include "foundation/Errors.h"
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// The space and the double quote make any word splitting or lost quoting on the way to the signing
// tools show up as a different password.
const std::string kPassword = "pa ss\"word";
// The switches that steer the fake tools. They belong to the whole process, so the fixture clears
// them before and after each test; a new switch has to be added here too.
constexpr const char* kFakeToolVariables[] = {"FAKE_TOOLS_FAIL", "FAKE_TOOLS_EXIT", "FAKE_UNPACK_ERROR",
                                              "FAKE_TEMPLATE_CONFIG", "FAKE_TOOLS_SAY", "FAKE_PACKER_DROPS",
                                              "FAKE_KEYSTORE_PASSWORD"};
// 13 hours of 3,600,000 ms, which is 46,800,000. A fixed time of day keeps whatever the build
// derives from it the same on each run.
constexpr int kOnePm = 13 * 3600000;

// A folder that does not exist gives an empty list instead of an exception, because the iterator
// is made with an error code. Failure tests rely on this when the build stopped before it made the
// book folder. The names are sorted since directory order is unspecified.
std::vector<std::string> FileNamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Lists folders as well as files, relative to the given folder and sorted. Unlike FileNamesIn it
// throws when the folder is missing, so call it only while the staging folder exists.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.push_back(fs::relative(entry.path(), folder).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Gives each test its own program folder, cache and tool log, and a project with one book that
// builds without errors.
class BuildPipelineTest : public ::testing::Test {
public:
    BuildPipelineTest() : page(state)
    {
        fs::create_directories(appDir);
        // Must come before the log path and java_home are set, since both are taken from its
        // result.
        tools = LayOutFakeTools(appDir, temp.path() / "jdk");
        ::setenv("FAKE_TOOLS_LOG", tools.logPath.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (temp.path() / "cache").c_str(), 1);
        // A value inherited from the shell that started the tests would otherwise change what the
        // fake tools do.
        for (const char* variable : kFakeToolVariables)
            ::unsetenv(variable);

        state.AppDir = appDir.string() + "/";
        // Expected messages are written as keys, such as <no_book_id>, so the tests do not depend
        // on the wording of a language.
        FillLanguageTable(state);
        state.Config.SetValue("java_home", tools.jdkFolder.string());
        state.Config.SetValue("keystore_password", kPassword);
        state.Project.SetValue("appid", "demo");
        state.Project.SetValue("sn", "svc/prog1");
        state.Project.SetValue("appname", "My Book");
        state.Project.SetValue("book1", Book("Tom & Jerry <1>/one.epub"));
        // The length is given because the leading NUL would otherwise end the literal at once: 1
        // NUL, 2 spaces, 6 characters of key, 1 space and CR LF make 12. The build is expected to
        // strip all of this padding and keep KEY-42.
        WriteFile(appDir / "project/prog1.fvm", std::string("\0  KEY-42 \r\n", 12) + std::string(20, ' ') + "archive");

        // Calls the test's hook first, so the hook sees the staging folder exactly as the tool is
        // about to find it. The check is needed because calling an empty std::function throws.
        dependencies.runTool = [this](const ToolCommand& command) {
            if (beforeTool)
                beforeTool(command);
            return RealBuildDependencies().runTool(command);
        };
        dependencies.millisecondsOfDay = [] { return kOnePm; };
    }

    ~BuildPipelineTest() override
    {
        // The environment is shared by all tests in the process, so nothing set here or in a test
        // body may stay behind.
        for (const char* variable : kFakeToolVariables)
            ::unsetenv(variable);
        for (const char* variable : {"FAKE_TOOLS_LOG", "XDG_CACHE_HOME"})
            ::unsetenv(variable);
    }

    // The name may contain folders, which WriteFile creates. The content repeats the name and is
    // no real archive; only the fake tools read it.
    std::string Book(const std::string& name)
    {
        const fs::path path = temp.path() / "books" / name;
        WriteFile(path, "book " + name);
        return path.string();
    }

    // A picture whose kind follows its name's extension; a name without one is no picture.
    std::string Image(const std::string& name, unsigned long width = 72, unsigned long height = 72)
    {
        // Just a header of the given size is written, so even a huge picture costs a few bytes on
        // disk. Using a name again overwrites the earlier file.
        const fs::path path = temp.path() / "images" / name;
        WriteFile(path, picture::ForName(name, width, height));
        return path.string();
    }

    void Build() { BuildBook(state, window, page, dependencies); }

    std::vector<FakeToolCall> Calls() const { return ReadFakeToolCalls(tools.logPath); }

    // Adds the third argument when there are more than three, which for "java -classpath jar
    // class" is the class name. The dex run becomes "java --dex", and the unpack runs and the
    // keystore check all read "java com.marrowfen.tool.Unzipper".
    std::vector<std::string> ToolNames() const
    {
        std::vector<std::string> names;
        for (const FakeToolCall& call : Calls())
            names.push_back(call.tool + (call.arguments.size() > 3 ? " " + call.arguments[2] : ""));
        return names;
    }

    // Reads the file on disk, not the state in memory, so it proves that the build saved. The path
    // assumes the appid is still "demo".
    std::string SavedProjectValue(const char* key) const
    {
        KeyValueList saved;
        saved.LoadFromFile((appDir / "project/demo.fvp").string());
        return saved.GetValue(key);
    }

    // Declared first because the paths below are built from it, and destroyed last, after
    // everything that may use the folder.
    TempDir temp;
    fs::path appDir = temp.path() / "app";
    FakeToolSetup tools;
    AppState state;
    RecordingWindow window;
    // Has to follow state, which its constructor takes.
    RecordingMainPage page;
    BuildDependencies dependencies;
    std::function<void(const ToolCommand&)> beforeTool;
    // Lies below the XDG_CACHE_HOME that the constructor sets. Tests expect this folder to be gone
    // after a build, whether it succeeded or not.
    fs::path staging = temp.path() / "cache/folvane/mffvmtool1666666666667";
    std::string g = staging.string();
    // The common start of the package names: the build appends _unsigned.apk, _aligned.apk and
    // finally .apk.
    std::string b = appDir.string() + "/book/demo";
};
}

// Pins the full order of a build with two books: three unpacks before the program file's own, the
// keystore check, then resources, dex, package, align, sign and verify, 11 runs in all.
TEST_F(BuildPipelineTest, ASuccessfulBuildRunsEveryToolWithItsExactArguments)
{
    const std::string book1 = state.Project.GetValue("book1");
    const std::string book2 = Book("two.zip");
    state.Project.SetValue("book2", book2);
    const std::string j = tools.jdkFolder.string();
    const std::string t = appDir.string() + "/antools";
    const std::string k = g + "/bin/com/marrowfen/mobile/quirel/demo";
    const std::string fvmtool = appDir.string() + "/fvmtool.jar";
    const std::string unzipper = "com.marrowfen.tool.Unzipper";
    const std::string programFile = appDir.string() + "/project/prog1.fvm";

    Build();

    EXPECT_EQ(window.infos, std::vector<std::string>{});
    EXPECT_EQ(state.UnpackKey, "KEY-42");
    const std::vector<FakeToolCall> calls = Calls();
    // An assertion rather than an expectation, since the loop below indexes calls by position and
    // would read past the end of a shorter list.
    ASSERT_EQ(calls.size(), 11u);
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
        {"java", {"-classpath", fvmtool, unzipper, "-UZ1", programFile, g, "UTF-8", "Chapter.class"}},
        {"java", {"-classpath", fvmtool, unzipper, "-UZ", book1, k + "/book1", "UTF-8"}},
        {"java", {"-classpath", fvmtool, unzipper, "-UZ", book2, k + "/book2", "UTF-8"}},
        {"java", {"-classpath", fvmtool, unzipper, "-UZ", programFile, g, "UTF-8", "demo/KEY-42", "UTF-8", "My Book"}},
        {"java", {"-classpath", fvmtool, unzipper, "-KS", g + "/mffvm.keystore"}},
        {"aapt", {"package", "-f", "-S", g + "/res", "-I", t + "/lib/android.jar", "-M", g + "/AndroidManifest.xml",
                  "-F", g + "/resources.ap_"}},
        {"java", {"-jar", t + "/lib/dx.jar", "--dex", "--output=" + g + "/classes.dex", g + "/bin"}},
        {"java", {"-classpath", t + "/lib/sdklib.jar", "com.android.sdklib.build.ApkBuilderMain", b + "_unsigned.apk",
                  "-u", "-z", g + "/resources.ap_", "-f", g + "/classes.dex", "-rf", g + "/bin"}},
        {"zipalign", {"-f", "4", b + "_unsigned.apk", b + "_aligned.apk"}},
        {"java", {"-jar", t + "/lib/apksigner.jar", "sign", "--ks", g + "/mffvm.keystore", "--ks-key-alias", "jggyn6194",
                  "--ks-pass", "env:FOLVANE_KEYSTORE_PASSWORD", "--key-pass", "env:FOLVANE_KEYSTORE_PASSWORD",
                  "--min-sdk-version", "19", "--v1-signing-enabled", "true", "--v2-signing-enabled", "true",
                  "--v3-signing-enabled", "true", "--in", b + "_aligned.apk", "--out", b + ".apk"}},
        {"java", {"-jar", t + "/lib/apksigner.jar", "verify", "--min-sdk-version", "19", b + ".apk"}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].tool, expected[i].first) << "call " << i;
        EXPECT_EQ(calls[i].arguments, expected[i].second) << "call " << i;
    }
    // The tools' programs are the platform's: java from java_home, aapt and zipalign from antools.
    EXPECT_TRUE(fs::exists(j + "/bin/java") && fs::exists(t + "/aapt"));

    // The password reaches the signing tools through their environment only.
    EXPECT_EQ(ReadFile(tools.logPath.string() + ".storepass"), kPassword);
    // Searches for the part before the quote, so the password is found even if its quote had been
    // escaped.
    for (const FakeToolCall& call : calls)
        for (const std::string& argument : call.arguments)
            EXPECT_EQ(argument.find("pa ss"), std::string::npos) << call.tool;

    // The unsigned and aligned packages are gone too; the signed one alone remains.
    EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{"demo.apk"});
    EXPECT_FALSE(fs::exists(staging));
    // The project had no version code, so the first build gets 1.
    EXPECT_EQ(SavedProjectValue("versioncode"), "1");
    const std::string escapedBook1 = "Tom &amp; Jerry &lt;1&gt;/one.epub";
    // The page shows HTML, so the book's path appears escaped there. The comparison covers the
    // whole sequence, so an extra or missing message fails as well.
    EXPECT_EQ(page.buildMessages,
              (std::vector<std::string>{"<start_building>", "<reading> " + temp.path().string() + "/books/" + escapedBook1,
                                        "<reading> " + book2, "<start_creating>", "<signing>",
                                        "<create_apk_success>" + b + ".apk"}));
    EXPECT_FALSE(state.BuildRunning);
}

// Looks at the staging folder twice during one build, since it is deleted at the end: just before
// the resource compiler runs and just before the class converter runs.
TEST_F(BuildPipelineTest, TheTemplateIsCustomisedBeforeTheResourceCompilerAndCleanedAfterIt)
{
    ::setenv("FAKE_TEMPLATE_CONFIG", "font=serif\\r\\nrepeat_yes=1\\r\\n", 1);
    state.Project.SetValue("versioncode", "41");
    for (const char* key : {"bookicon_h", "bookicon_m", "bookicon_l"})
        state.Project.SetValue(key, Image(std::string(key) + ".jpg"));
    // The picture's content names its kind, not the extension its owner gave it.
    state.Project.SetValue("bookbg", Image("sky.PNG"));
    // Both pictures end up under fixed names in the package folder, whatever they were called:
    // sky.PNG becomes bg_custom.png and front.png becomes cover.png.
    state.Project.SetValue("bookcover", Image("front.png"));
    std::map<std::string, std::vector<std::string>> stagingAt;
    std::string packageConfig;
    beforeTool = [&](const ToolCommand& command) {
        const std::string name = fs::path(command.program).filename().string();
        if (name == "aapt")
            packageConfig = ReadFile(staging / "bin/com/marrowfen/mobile/quirel/demo/config.ini");
        // Java runs many times in a build and the map is keyed by program name, so only the
        // conversion step is kept; otherwise each later java run would replace the snapshot.
        if (name == "aapt" || command.step == BuildStep::ConvertCode)
            stagingAt[name] = FilesBelow(staging);
    };

    Build();

    const std::string k = "bin/com/marrowfen/mobile/quirel/demo";
    // One icon lies in each density folder and keeps its .jpg extension. In the later snapshot the
    // manifest, the res folder, com.zip, the sample folder and Chapter.class are gone, and
    // BookInfo.class has moved into the package folder.
    EXPECT_EQ(stagingAt["aapt"], (std::vector<std::string>{
        "AndroidManifest.xml", "bin", "bin/BookInfo.class", "bin/Chapter.class", "bin/com", "bin/com.zip",
        "bin/com/marrowfen", "bin/com/marrowfen/mobile", "bin/com/marrowfen/mobile/quirel", k, k + "/bg_custom.png",
        k + "/book1", k + "/book1/content", k + "/config.ini", k + "/cover.png", k + "/demo", k + "/demo/sample.txt",
        "mffvm.keystore", "res", "res/drawable-hdpi", "res/drawable-hdpi/tomelet.jpg", "res/drawable-ldpi",
        "res/drawable-ldpi/tomelet.jpg", "res/drawable-mdpi", "res/drawable-mdpi/tomelet.jpg"}));
    // The template's own lines stay in front, and the settings for the background and the cover
    // are added after them, each ended by CR LF.
    EXPECT_EQ(packageConfig, "font=serif\r\nrepeat_yes=1\r\nbg_custom=bg_custom.png\r\nbg_repeat=yes\r\nbg_color=black\r\n"
                             "cover=cover.png\r\n");
    // The books wait outside the class converter's folder, so nothing of theirs becomes code.
    EXPECT_EQ(stagingAt["java"], (std::vector<std::string>{
        "bin", "bin/com", "bin/com/marrowfen", "bin/com/marrowfen/mobile", "bin/com/marrowfen/mobile/quirel", k,
        k + "/BookInfo.class", k + "/bg_custom.png", k + "/config.ini", k + "/cover.png", "books-aside",
        "books-aside/book1", "books-aside/book1/content", "mffvm.keystore", "resources.ap_"}));
    // Raised by one from the 41 set above, and written to the project file.
    EXPECT_EQ(SavedProjectValue("versioncode"), "42");
    EXPECT_EQ(window.infos, std::vector<std::string>{});
}

// Each case spoils one input of a valid project and expects exactly one message, with no tool run,
// no page message and no staging folder.
TEST_F(BuildPipelineTest, APreconditionStopsBeforeAnyToolRuns)
{
    struct Case {
        const char* name;
        // Receives the fixture so that a case can change the project, the configuration or the
        // page.
        std::function<void(BuildPipelineTest&)> arrange;
        std::string message;
    };
    const std::string projectFolder = appDir.string() + "/project";
    // In the "collected appid" case the project's own appid is valid and only the page's field is
    // bad, so the refusal shows that the appid is checked again after the page is collected.
    const std::vector<Case> cases{
        {"no appid", [](auto& t) { t.state.Project.SetValue("appid", ""); }, "<no_book_id>"},
        {"appid not plain", [](auto& t) { t.state.Project.SetValue("appid", "a/b"); }, "<no_book_id>"},
        {"no reference", [](auto& t) { t.state.Project.SetValue("sn", ""); }, "<run_step_2>"},
        {"reference ends in /", [](auto& t) { t.state.Project.SetValue("sn", "svc/"); }, "<run_step_2>"},
        {"reference with two /", [](auto& t) { t.state.Project.SetValue("sn", "svc/a/prog1"); }, "<run_step_2>"},
        {"reference with backslash", [](auto& t) { t.state.Project.SetValue("sn", "svc/a\\prog1"); }, "<run_step_2>"},
        {"program file missing", [](auto& t) { t.state.Project.SetValue("sn", "svc/other"); },
         "<project_file_dir>\r\n" + projectFolder},
        {"collected appid not plain", [](auto& t) { t.page.fields["appid"] = "../elsewhere"; }, "<no_book_id>"},
        {"no first book", [](auto& t) { t.page.fields["book1"] = ""; }, "<run_step_3>"},
        {"JDK folder gone", [](auto& t) { t.state.Config.SetValue("java_home", t.temp.dir() + "nojdk"); }, "<no_jdk_home>"},
        {"no JDK folder", [](auto& t) { t.state.Config.SetValue("java_home", ""); }, "<no_jdk_home>"},
        {"no keystore password", [](auto& t) { t.state.Config.SetValue("keystore_password", ""); }, "<no_keystore_password>"},
    };
    for (const Case& c : cases) {
        BuildPipelineTest& t = *this;
        // Everything is set up afresh for each round, because cases leave bad values behind, and a
        // missing JDK folder even makes the build clear java_home.
        t.state.Project.Clear();
        t.state.Project.SetValue("appid", "demo");
        t.state.Project.SetValue("sn", "svc/prog1");
        t.state.Project.SetValue("book1", Book("one.epub"));
        t.state.Config.SetValue("java_home", tools.jdkFolder.string());
        t.state.Config.SetValue("keystore_password", kPassword);
        t.page.fields.clear();
        t.window.infos.clear();
        c.arrange(t);

        Build();

        EXPECT_EQ(window.infos, std::vector<std::string>{c.message}) << c.name;
        // The log is created by the first tool that runs, so its absence shows that none did.
        EXPECT_FALSE(fs::exists(tools.logPath)) << c.name;
        EXPECT_TRUE(page.buildMessages.empty()) << c.name;
        EXPECT_FALSE(fs::exists(temp.path() / "cache/folvane")) << c.name;
    }

    state.Config.SetValue("java_home", temp.dir() + "nojdk");
    Build();
    EXPECT_EQ(state.Config.GetValue("java_home"), "") << "a JDK folder that is gone is forgotten in memory";
}

TEST_F(BuildPipelineTest, TheCollectedPageFieldsAreSavedAndUsed)
{
    // Set on the page and not in the project, so the values below can only come from collecting
    // the fields. The empty name must replace "My Book".
    page.fields["appname"] = "";
    page.fields["lang_tw"] = "True";
    Build();
    const std::vector<FakeToolCall> calls = Calls();
    ASSERT_GE(calls.size(), 3u);
    // With one book the third call unpacks the program file, and the name is its last argument.
    // Dropping an empty argument would leave 9 instead of 10.
    EXPECT_EQ(calls[2].arguments.back(), "") << "an empty app name is still one argument";
    EXPECT_EQ(calls[2].arguments.size(), 10u);
    EXPECT_EQ(calls[1].arguments.back(), "BIG5");
    EXPECT_EQ(SavedProjectValue("lang_tw"), "True");
    EXPECT_EQ(SavedProjectValue("appname"), "");
}

// The comparison is case-sensitive: "true" does not count as set. When both values are "True",
// lang_cn wins and gives GBK.
TEST_F(BuildPipelineTest, TheEncodingNameFollowsTheExactLanguageValues)
{
    struct Case { const char* langCn; const char* langTw; const char* encoding; };
    for (Case c : {Case{"True", "True", "GBK"}, Case{"true", "True", "BIG5"}, Case{"False", "true", "UTF-8"},
                   Case{"", "", "UTF-8"}}) {
        // Without this the calls of earlier rounds would be counted as well. Failing at U3, the
        // program file's unpack, ends each round after the three calls that carry an encoding.
        fs::remove(tools.logPath);
        ::setenv("FAKE_TOOLS_FAIL", "U3", 1);
        state.Project.SetValue("lang_cn", c.langCn);
        state.Project.SetValue("lang_tw", c.langTw);
        Build();
        const std::vector<FakeToolCall> calls = Calls();
        ASSERT_EQ(calls.size(), 3u);
        // The chapter and program file runs keep UTF-8 in argument 6; only the book's run changes
        // there. The program file's run carries the chosen encoding in argument 8.
        EXPECT_EQ(calls[0].arguments[6], "UTF-8");
        EXPECT_EQ(calls[1].arguments[6], c.encoding) << c.langCn << "/" << c.langTw;
        EXPECT_EQ(calls[2].arguments[6], "UTF-8");
        EXPECT_EQ(calls[2].arguments[8], c.encoding) << c.langCn << "/" << c.langTw;
    }
}

TEST_F(BuildPipelineTest, BooksRunFromOneToTheFirstGapAndTenAtMost)
{
    ::setenv("FAKE_TOOLS_FAIL", "A", 1);
    // There is no book2, so the search stops at the gap and book3 is never unpacked.
    state.Project.SetValue("book3", Book("three.epub"));
    Build();
    // Failing at the resource step lets all unpacking finish first. Three runs of the same class
    // are not books, so 13 runs mean 10 books.
    auto countUnpackedBooks = [&] {
        const auto names = ToolNames();
        return std::count(names.begin(), names.end(), "java com.marrowfen.tool.Unzipper")
             - 3;  // the chapter, the program file and the keystore check
    };
    EXPECT_EQ(countUnpackedBooks(), 1);

    fs::remove(tools.logPath);
    // Books 2 to 10 exist, but book11 names a missing file. If the build looked at it, the message
    // would be about that book and not about the resources.
    for (int n = 2; n <= 11; ++n)
        state.Project.SetValue("book" + std::to_string(n), n == 11 ? (temp.path() / "missing").string() : Book(std::to_string(n) + ".epub"));
    window.infos.clear();
    Build();
    EXPECT_EQ(countUnpackedBooks(), 10);
    EXPECT_EQ(window.infos, std::vector<std::string>{"<create_resource_fail>\r\n<run_env_problem>"});
}

// The first book is already unpacked when the second is found missing, so two runs are logged: the
// chapter and book1.
TEST_F(BuildPipelineTest, AMissingBookAbandonsTheBuild)
{
    const std::string missing = (temp.path() / "books/gone & lost.epub").string();
    state.Project.SetValue("book2", missing);
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{"<no_book_file>" + missing});
    EXPECT_EQ(ToolNames(), (std::vector<std::string>{"java com.marrowfen.tool.Unzipper", "java com.marrowfen.tool.Unzipper"}));
    EXPECT_FALSE(fs::exists(staging));
    // The last message is empty, which clears the page; the one before it still names the book
    // that was being read. The path is escaped on the page but raw in the message box.
    EXPECT_EQ(page.buildMessages.back(), "");
    EXPECT_EQ(page.buildMessages[page.buildMessages.size() - 2], "<reading> " + EscapeHtml(missing));
}

TEST_F(BuildPipelineTest, WithoutASharedJvmTheBooksAreUnpackedInOneRun)
{
    // Answering false switches from one run per book to a single -UZN run that takes the encoding
    // once and then a source and target pair for each book.
    dependencies.sharesOneJvm = [](const ToolCommand&) { return false; };
    const std::string book1 = state.Project.GetValue("book1");
    const std::string book2 = Book("two.zip");
    state.Project.SetValue("book2", book2);
    const std::string k = g + "/bin/com/marrowfen/mobile/quirel/demo";
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{});
    const std::vector<FakeToolCall> calls = Calls();
    ASSERT_GE(calls.size(), 2u);
    // Skips -classpath, the jar and the class name, which the first test already covers.
    EXPECT_EQ(std::vector<std::string>(calls[1].arguments.begin() + 3, calls[1].arguments.end()),
              (std::vector<std::string>{"-UZN", "UTF-8", book1, k + "/book1", book2, k + "/book2"}));
    EXPECT_EQ(calls.size(), 10u) << "one unpack run for both books";
    // The page still reports each book on its own, although one run unpacks them all.
    EXPECT_EQ(std::count(page.buildMessages.begin(), page.buildMessages.end(), "<reading> " + book2), 1);

    // A missing book stops the build before anything is unpacked; a failed run shows the tool's report.
    const std::string missing = (temp.path() / "gone.epub").string();
    state.Project.SetValue("book2", missing);
    fs::remove(tools.logPath);
    window.infos.clear();
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{"<no_book_file>" + missing});
    // Only the chapter was unpacked: all books are looked up before the joint run starts.
    EXPECT_EQ(Calls().size(), 1u);
    state.Project.SetValue("book2", book2);
    ::setenv("FAKE_TOOLS_FAIL", "U2", 1);
    ::setenv("FAKE_UNPACK_ERROR", "two.zip: damaged", 1);
    window.infos.clear();
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{"<error>:two.zip: damaged"});
    EXPECT_FALSE(fs::exists(staging));
}

// Walks the failure through the steps in order. With one book the keystore check is the fourth
// call, so the resource step fails at call 5 and verification at call 10.
TEST_F(BuildPipelineTest, EveryFailedStepAbandonsTheBuildAndLeavesNothingBehind)
{
    struct Case {
        const char* failing;
        // Null means the tool leaves no report, and the message then ends in 0.
        const char* unpackError;
        std::string message;
        std::vector<std::string> bookFolder;
        // Counts the runs up to and including the failing one, so a step that runs on after a
        // failure is noticed.
        std::size_t calls;
        // Stays empty when an unpack fails and is 1 from the resource step on: the number is used
        // up once the build gets past unpacking, even if it fails later.
        const char* versionCode;
        const char* lastBuildMessage;
    };
    const std::vector<Case> cases{
        {"U1", nullptr, "<error>:0", {}, 1, "", "<start_building>"},
        {"U1", "broken archive\r\n", "<error>:broken archive\r\n", {}, 1, "", "<start_building>"},
        {"U2", nullptr, "<error>:0", {}, 2, "", ""},
        {"U3", "bad key", "<error>:bad key", {}, 3, "", ""},
        {"A", nullptr, "<create_resource_fail>\r\n<run_env_problem>", {}, 5, "1", ""},
        {"D", nullptr, "<create_dex_fail>\r\n<run_env_problem>", {}, 6, "1", ""},
        {"P", nullptr, "<create_apk_fail>\r\n<run_env_problem>", {}, 7, "1", ""},
        {"Z", nullptr, "<zipalign_fail>\r\n<run_env_problem>", {}, 8, "1", ""},
        {"V", nullptr, "<sign_fail>\r\n<run_env_problem>", {}, 9, "1", ""},
        {"C", nullptr, "<verify_fail>\r\nDOES NOT VERIFY", {}, 10, "1", ""},
    };
    for (const Case& c : cases) {
        fs::remove(tools.logPath);
        fs::remove_all(appDir / "book");
        // A report left by the previous round would be shown in place of this round's result.
        fs::remove(appDir / "error.log");
        fs::remove(appDir / "project/demo.fvp");
        state.Project.SetValue("versioncode", "");
        window.infos.clear();
        page.buildMessages.clear();
        ::setenv("FAKE_TOOLS_FAIL", c.failing, 1);
        if (c.unpackError)
            ::setenv("FAKE_UNPACK_ERROR", c.unpackError, 1);
        else
            ::unsetenv("FAKE_UNPACK_ERROR");

        Build();

        EXPECT_EQ(window.infos, std::vector<std::string>{c.message}) << c.failing;
        EXPECT_EQ(Calls().size(), c.calls) << c.failing;
        EXPECT_EQ(FileNamesIn(appDir / "book"), c.bookFolder) << c.failing;
        EXPECT_FALSE(fs::exists(staging)) << c.failing;
        EXPECT_EQ(state.Project.GetValue("versioncode"), c.versionCode) << c.failing;
        // Unpack failures expect no version code, so the saved file is compared only for the later
        // steps.
        if (*c.versionCode)
            EXPECT_EQ(SavedProjectValue("versioncode"), c.versionCode) << c.failing;
        EXPECT_EQ(page.CurrentBuildMessage(), c.lastBuildMessage) << c.failing;
        EXPECT_FALSE(state.BuildRunning);
    }
}

// The failing tool writes no report here, so the text shown comes from the file that was already
// there. The build neither clears that file beforehand nor removes it afterwards.
TEST_F(BuildPipelineTest, AnOldErrorFileIsShownAgainByALaterUnpackFailure)
{
    WriteFile(appDir / "error.log", "from an earlier run");
    ::setenv("FAKE_TOOLS_FAIL", "U2", 1);
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{"<error>:from an earlier run"});
    EXPECT_TRUE(fs::exists(appDir / "error.log"));
}

// The background exists and only the cover is missing, so the message must name the cover. The
// version code goes from 12 to 13 although no package comes out.
TEST_F(BuildPipelineTest, AMissingImageAbandonsAfterTheVersionCodeWasSaved)
{
    state.Project.SetValue("versioncode", "12");
    state.Project.SetValue("bookbg", Image("bg.png"));
    state.Project.SetValue("bookcover", (temp.path() / "no-cover.png").string());
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{"<create_book_fail>, <no_cover_image_file>"});
    EXPECT_EQ(Calls().size(), 4u) << "the three unpacks and the password check";
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_EQ(SavedProjectValue("versioncode"), "13");
}

TEST_F(BuildPipelineTest, AStepNeedsItsOwnFreshOutputAndAGoodExitCode)
{
    ::setenv("FAKE_TOOLS_EXIT", "1", 1);
    // With an exit code of 1 the build gets through the unpacking and stops at the resource step.
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{"<create_resource_fail>\r\n<run_env_problem>"});
    EXPECT_FALSE(fs::exists(staging / "resources.ap_"));

    // A package left by an earlier build never stands for this one's.
    ::unsetenv("FAKE_TOOLS_EXIT");
    window.infos.clear();
    Build();
    // The rest of the test needs a finished package, so it stops here if this build failed.
    ASSERT_EQ(window.infos, std::vector<std::string>{});
    ASSERT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{"demo.apk"});
    // Different content makes it possible to tell the earlier package from one made by the next
    // build.
    WriteFile(appDir / "book/demo.apk", "the earlier build's package");
    ::setenv("FAKE_TOOLS_FAIL", "Z", 1);
    window.infos.clear();
    Build();
    // Alignment comes before signing, so the final package has not been touched yet and the old
    // one survives.
    EXPECT_EQ(window.infos, std::vector<std::string>{"<zipalign_fail>\r\n<run_env_problem>"});
    EXPECT_EQ(page.CurrentBuildMessage(), "");
    EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{"demo.apk"}) << "kept, but never claimed";
    EXPECT_EQ(ReadFile(appDir / "book/demo.apk"), "the earlier build's package");

    // The step that makes the final package removes the old one first.
    ::setenv("FAKE_TOOLS_FAIL", "V", 1);
    Build();
    // This time the signing step was reached, so the old package is gone although no new one took
    // its place.
    EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{});
}

// Known phrases in a tool's output become a cause the user can act on. The icon's field is found
// from the folder in the output: drawable-mdpi gives bookicon_m. With no known phrase, as in the
// dex case, the first line of the output is shown without the stack trace.
TEST_F(BuildPipelineTest, AFailureNamesTheToolsOwnReason)
{
    struct Case { const char* failing; const char* said; std::string message; };
    const std::vector<Case> cases{
        {"V", "Failed to load signer \"signer #1\"\njava.io.IOException: Keystore was tampered with, or password was incorrect",
         "<sign_fail>\r\n<cause_wrong_password>"},
        {"A", "ERROR: Failure processing PNG image /g/res/drawable-mdpi/tomelet.png\nlibpng error: Not a PNG file",
         "<create_resource_fail>\r\n<cause_bad_image><field_bookicon_m>"},
        {"P", "java.nio.file.FileSystemException: /app/book/demo_unsigned.apk: Read-only file system",
         "<create_apk_fail>\r\n<cause_read_only>"},
        {"D", "Exception in thread \"main\" java.lang.IllegalStateException: odd class\n\tat a.b.C(C.java:1)",
         "<create_dex_fail>\r\nException in thread \"main\" java.lang.IllegalStateException: odd class"},
    };
    for (const Case& c : cases) {
        ::setenv("FAKE_TOOLS_FAIL", c.failing, 1);
        ::setenv("FAKE_TOOLS_SAY", c.said, 1);
        window.infos.clear();
        window.failureDetails.clear();
        Build();
        EXPECT_EQ(window.infos, std::vector<std::string>{c.message}) << c.failing;
        // The box shows a short cause, while the details keep everything the tool said, including
        // the line end it printed.
        EXPECT_EQ(window.failureDetails, std::vector<std::string>{std::string(c.said) + "\n"}) << c.failing;
    }
}

TEST_F(BuildPipelineTest, ACancelledToolEndsTheBuildWithoutABox)
{
    // Replaces the fixture's runner, so the class converter is never started and beforeTool is not
    // consulted in this test.
    dependencies.runTool = [&](const ToolCommand& command) {
        if (command.step == BuildStep::ConvertCode) {
            ToolResult cancelled;
            cancelled.cancelled = true;
            return cancelled;
        }
        return RealBuildDependencies().runTool(command);
    };
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{});
    // Cancelling is reported on the page alone, and it tidies up like a failure: staging folder,
    // its lock file and half-made packages all go.
    EXPECT_EQ(page.CurrentBuildMessage(), "<build_cancelled>");
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(temp.path() / "cache/folvane/mffvmtool1666666666667.lock"));
    EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{});
}

// No tool is told to fail here; the build itself has to notice that the package lacks a file. The
// path in the message is relative to the bin folder that was packed.
TEST_F(BuildPipelineTest, ABookFileThePackerLeftOutAbandonsTheBuild)
{
    ::setenv("FAKE_PACKER_DROPS", "content", 1);
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{"<book_file_not_packed>com/marrowfen/mobile/quirel/demo/book1/content"});
    EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(BuildPipelineTest, ImageFieldsTakeOnlyPicturesAPhoneCanDecode)
{
    struct Case { const char* key; std::string file; std::string message; };
    // A name without an extension gives plain text with no picture header.
    const std::string notPicture = Image("id_rsa");
    // 10,000 by 5,000 is 50 million pixels, stated in the header only.
    const std::string huge = Image("huge.png", 10000, 5000);
    const std::vector<Case> cases{
        {"bookcover", notPicture, "<create_book_fail>, <field_bookcover>: <image_not_picture>" + notPicture},
        {"bookbg", huge, "<create_book_fail>, <field_bookbg>: <image_too_large>" + huge},
        {"bookicon_m", notPicture, "<create_book_fail>, <field_bookicon_m>: <image_not_picture>" + notPicture},
    };
    for (const Case& c : cases) {
        // Gives the icons valid pictures and empties the cover and background, so that the field
        // set next is the only bad one in each round.
        for (const char* key : {"bookcover", "bookbg", "bookicon_h", "bookicon_m", "bookicon_l"})
            state.Project.SetValue(key, std::string(key).rfind("bookicon", 0) == 0 ? Image(std::string(key) + ".png") : "");
        state.Project.SetValue(c.key, c.file);
        window.infos.clear();
        Build();
        EXPECT_EQ(window.infos, std::vector<std::string>{c.message}) << c.key;
        EXPECT_FALSE(fs::exists(staging)) << c.key;
    }
}

// Unlike a failing tool, this comes out of Build as an exception and not as a message box.
TEST_F(BuildPipelineTest, ABookFolderThatCannotBeCreatedIsAnError)
{
    WriteFile(appDir / "book", "a file where the folder belongs");
    try {
        Build();
        FAIL() << "no error";
    } catch (const FolvaneError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create " + appDir.string() + "/book");
    }
    EXPECT_FALSE(fs::exists(staging));
    // The exception skips the clearing of the page message, but the staging folder and the running
    // flag are still cleaned up.
    EXPECT_EQ(page.CurrentBuildMessage(), "<start_creating>");
    EXPECT_FALSE(state.BuildRunning);

    fs::remove(appDir / "book");
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{}) << "the flag was cleared, so a new build runs";
}

TEST_F(BuildPipelineTest, ASecondBuildIsRefusedWhileOneRuns)
{
    int nestedRequests = 0;
    window.onProcessEvents = [&] {
        // Only the first round of events asks for a second build. Without the counter, later
        // rounds would ask again and add more refusals to the list.
        if (nestedRequests++ == 0)
            Build();
    };
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{"<build_in_progress>"});
    EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{"demo.apk"});
    // Ten runs are what a single build of one book takes, so the refused request started no tool.
    EXPECT_EQ(ToolNames().size(), 10u);
    EXPECT_FALSE(state.BuildRunning);
}

// The usual reference is "svc/prog1", where the part after the slash names the file; without a
// slash the whole text does, and both lead to prog1.fvm.
TEST_F(BuildPipelineTest, AReferenceWithoutSlashNamesTheProgramFileWhole)
{
    state.Project.SetValue("sn", "prog1");
    Build();
    EXPECT_EQ(window.infos, std::vector<std::string>{});
    EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{"demo.apk"});
}

TEST(UnpackBookCommand, TellsTheUnpackToolItsLanguageAndWhatTheBuildMayStillUnpack)
{
    // Only the language is filled in, since the environment is all this test looks at besides the
    // step.
    BuildLocations at;
    at.language = "TW";
    const ToolCommand command = UnpackBookCommand(at, "/books/a.zip", 2, 123456789);
    // Compared as a list, so the order of the two entries matters too.
    EXPECT_EQ(command.environment, (std::vector<std::string>{"FOLVANE_UNPACK_BUDGET=123456789", "FOLVANE_LANGUAGE=TW"}));
    EXPECT_EQ(command.step, BuildStep::Unpack);
}

TEST_F(BuildPipelineTest, AMissingOrWrongPasswordIsAskedForAndKept)
{
    ::setenv("FAKE_KEYSTORE_PASSWORD", "right one", 1);
    state.Config.SetValue("keystore_password", "");
    // Used in order: the first answer is rejected and leads to the second prompt, which has a
    // different text from the first.
    window.passwordAnswers = {"wrong one", "right one"};
    Build();
    EXPECT_EQ(window.passwordPrompts, (std::vector<std::string>{"<ask_keystore_password>", "<wrong_keystore_password>"}));
    EXPECT_EQ(window.infos, std::vector<std::string>{});
    EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{"demo.apk"});
    KeyValueList saved;
    // Loaded from disk to show that the accepted password was saved, not merely kept in memory.
    saved.LoadFromFile(state.ConfigPath());
    EXPECT_EQ(saved.GetValue("keystore_password"), "right one");
    struct stat info {};
    ASSERT_EQ(::stat(state.ConfigPath().c_str(), &info), 0);
    // Read and write for the owner and nothing for anyone else, because the file now holds a
    // password.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A wrong password kept from before and a cancelled box: the build stops before any work of the tools.
    state.Config.SetValue("keystore_password", "stale");
    // Both answers were used up by the first build, so the next prompt gets none.
    window.passwordPrompts.clear();
    fs::remove(tools.logPath);
    Build();
    EXPECT_EQ(window.passwordPrompts, std::vector<std::string>{"<wrong_keystore_password>"});
    EXPECT_EQ(window.infos, std::vector<std::string>{"<sign_fail>\r\n<cause_wrong_password>"});
    // Argument 3 follows -classpath, the jar and the class name. No resource, dex or signing run
    // came after the check.
    EXPECT_EQ(Calls().back().arguments.at(3), "-KS") << "the keystore check is the last run";
    EXPECT_FALSE(fs::exists(staging));
}
