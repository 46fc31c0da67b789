/*
 * Runs package builds through BuildSession against fake command-line tools, then checks the
 * outcome, the arguments the tools logged and the files left on disk. The fixture lays out an app
 * folder, a JDK and a project that builds as it stands; a test changes settings or sets FAKE_
 * variables and calls the fixture's Build(), which makes a new observer and session. Results are
 * read from outcome, observer and, through Calls(), the log. The project, book folder, log,
 * environment and sharedTools outlive one Build(), so a test that builds repeatedly must reset
 * them or count across builds.
 */
#include "BuildTestDoubles.h"
#include "FakeTools.h"
#include "PictureHeaders.h"
#include "apkbuild/BuildCommands.h"
#include "apkbuild/BuildSession.h"
#include "foundation/Errors.h"
#include "foundation/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The space and the quote would break a password passed on through an unquoted command line. The
// first test searches the tools' arguments for its beginning, "pa ss".
const std::string kPassword = "pa ss\"word";
// Unset both before and after a test: the environment belongs to the whole process, so a failure
// requested by one test would otherwise carry over into the next.
constexpr const char* kFakeToolVariables[] = {"FAKE_TOOLS_FAIL", "FAKE_TOOLS_EXIT", "FAKE_UNPACK_ERROR",
                                              "FAKE_TEMPLATE_CONFIG", "FAKE_TOOLS_SAY", "FAKE_PACKER_DROPS",
                                              "FAKE_KEYSTORE_PASSWORD", "FAKE_TOOLS_KILL", "FAKE_TOOLS_SILENT"};
// 13 hours of 3,600,000 ms make 46,800,000. This fixed clock gives the staging folder a fixed
// name, which the fixture's staging field spells out.
constexpr int kOnePm = 13 * 3600000;

// Gives the sorted names directly inside a folder. The error_code overload turns a missing folder
// into an empty list instead of an exception, so comparing with an empty list passes whether the
// folder is empty or absent.
std::vector<std::string> FileNamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Lists folders as well as files, at any depth, as sorted paths relative to the given folder. No
// error_code is passed, so a missing folder throws here, unlike in FileNamesIn.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.push_back(fs::relative(entry.path(), folder).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The members are public because the precondition cases reach them through a plain
// BuildSessionTest reference, which protected access would not allow from a test's body.
class BuildSessionTest : public ::testing::Test {
public:
    BuildSessionTest()
    {
        fs::create_directories(appDir);
        tools = LayOutFakeTools(appDir, temp.path() / "jdk");
        ::setenv("FAKE_TOOLS_LOG", tools.logPath.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (temp.path() / "cache").c_str(), 1);
        for (const char* variable : kFakeToolVariables)
            ::unsetenv(variable);

        state.AppDir = appDir.string() + "/";
        FillLanguageTable(state);
        // Taking away java_home, keystore_password, appid, sn or book1 stops a build before any
        // tool runs, as the precondition test shows. The app name may be empty.
        state.Config.SetValue("java_home", tools.jdkFolder.string());
        state.Config.SetValue("keystore_password", kPassword);
        state.Project.SetValue("appid", "demo");
        // The part after the slash names the program file, here project/prog1.fvm.
        state.Project.SetValue("sn", "svc/prog1");
        state.Project.SetValue("appname", "My Book");
        // Spaces, an ampersand and angle brackets in the path let the exact argument checks also
        // show that such a path reaches the unpack tool unchanged.
        state.Project.SetValue("book1", Book("Tom & Jerry <1>/one.epub"));
        // The explicit length of 12 keeps the leading zero byte, at which a plain C string would
        // end. With 20 spaces after it, "archive" starts at offset 32. The build passes the
        // trimmed key on as demo/KEY-42.
        WriteFile(appDir / "project/prog1.fvm", std::string("\0  KEY-42 \r\n", 12) + std::string(20, ' ') + "archive");

        dependencies.millisecondsOfDay = [] { return kOnePm; };
        // Each book is unpacked by a run of its own, as in the one tool JVM.
        dependencies.sharesOneJvm = [](const ToolCommand&) { return true; };
    }

    // Runs even when a failed ASSERT has ended the test early, so no requested failure stays in
    // the environment.
    ~BuildSessionTest() override
    {
        for (const char* variable : kFakeToolVariables)
            ::unsetenv(variable);
        for (const char* variable : {"FAKE_TOOLS_LOG", "XDG_CACHE_HOME"})
            ::unsetenv(variable);
    }

    // Writes the book and returns its path. A second call with the same name writes the same
    // bytes, so a test may call it inside an expectation just to get the path.
    std::string Book(const std::string& name)
    {
        const fs::path path = temp.path() / "books" / name;
        WriteFile(path, "book " + name);
        return path.string();
    }

    // A picture whose kind follows its name's extension; a name without one is no picture.
    std::string Image(const std::string& name, unsigned long width = 72, unsigned long height = 72)
    {
        const fs::path path = temp.path() / "images" / name;
        WriteFile(path, picture::ForName(name, width, height));
        return path.string();
    }

    // A build as the window runs it: a session of its own, and the raised version code kept.
    BuildOutcome Build()
    {
        // A new observer drops the recorded prompts, progress and version codes, so they describe
        // the latest build alone. The test's three settings have to be handed over again for the
        // same reason.
        observer = RecordingBuildObserver();
        observer.beforeTool = beforeTool;
        observer.passwordAnswers = passwordAnswers;
        observer.cancelAtStep = cancelAtStep;
        BuildSession session(observer, dependencies, sharedTools);
        // If the session throws, this assignment does not happen and outcome still holds the
        // previous build's value.
        outcome = session.Build(state);
        // The list is empty when a build stopped before raising the code, and the project then
        // stays as it was. Otherwise the next Build() goes on from the raised code: with none set,
        // the first build gets 1 and the second 2, even if the first one failed after raising it.
        if (!observer.versionCodes.empty())
            state.Project.SetValue("versioncode", observer.versionCodes.back());
        return outcome;
    }

    // The log grows from build to build until a test removes the file, so a count taken here
    // covers the builds since then.
    std::vector<FakeToolCall> Calls() const { return ReadFakeToolCalls(tools.logPath); }

    // In a call of the form "-classpath jar class ...", index 2 is the class, so an unpack run
    // reads "java com.marrowfen.tool.Unzipper". A call with three arguments or fewer gives the
    // tool's name alone.
    std::vector<std::string> ToolNames() const
    {
        std::vector<std::string> names;
        for (const FakeToolCall& call : Calls())
            names.push_back(call.tool + (call.arguments.size() > 3 ? " " + call.arguments[2] : ""));
        return names;
    }

    // Has to stay declared before appDir and staging: members are initialised in declaration
    // order, and those two take their paths from it.
    TempDir temp;
    fs::path appDir = temp.path() / "app";
    FakeToolSetup tools;
    AppState state;
    RecordingBuildObserver observer;
    BuildOutcome outcome;
    BuildDependencies dependencies;
    // This and the next two fields steer the following Build() and stay in force until the test
    // changes them.
    std::function<void(const ToolCommand&)> beforeTool;
    std::vector<std::string> passwordAnswers;
    std::optional<BuildStep> cancelAtStep;
    // Not owned: the BuildTools it points to has to outlive the builds that use it.
    BuildTools* sharedTools = nullptr;  // none: each build's session has tools of its own
    // The number belongs to the clock fixed at kOnePm. A test that moves the clock cannot use this
    // path and has to find the folder in a tool's arguments.
    fs::path staging = temp.path() / "cache/folvane/mffvmtool1666666666667";
    std::string g = staging.string();
    // The package path without its ending; expectations add _unsigned.apk, _aligned.apk,
    // _signed.apk or .apk.
    std::string b = appDir.string() + "/book/demo";
};
}

TEST_F(BuildSessionTest, ASuccessfulBuildRunsEveryToolWithItsExactArguments)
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

    ASSERT_TRUE(outcome.Succeeded()) << outcome.message;
    const std::vector<FakeToolCall> calls = Calls();
    // An ASSERT, because the loop below indexes calls by the positions in expected and would read
    // past the end of a shorter log.
    ASSERT_EQ(calls.size(), 11u);
    // The runs in build order: chapter, books, program file, keystore check, resources, class
    // conversion, packing, alignment check, signing, verification. Other tests rely on this order
    // by index: with one book, calls[1] is the book and calls[2] the program file, so a run added
    // here shifts their numbers too.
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
        {"zipalign", {"-c", "-p", "4", b + "_unsigned.apk"}},
        {"java", {"-jar", t + "/lib/packagesigner.jar", "--ks", g + "/mffvm.keystore", "--ks-key-alias", "jggyn6194",
                  "--ks-pass", "env:FOLVANE_KEYSTORE_PASSWORD", "--min-sdk-version", "19", "--in", b + "_unsigned.apk",
                  "--out", b + "_signed.apk"}},
        {"java", {"-jar", t + "/lib/packageverifier.jar", "--min-sdk-version", "19", b + "_signed.apk"}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].tool, expected[i].first) << "call " << i;
        EXPECT_EQ(calls[i].arguments, expected[i].second) << "call " << i;
    }
    // The tools' programs are the platform's: java from java_home, aapt and zipalign from antools.
    EXPECT_TRUE(fs::exists(j + "/bin/java") && fs::exists(t + "/aapt"));

    // The password reaches the signing tools through their environment only.
    EXPECT_EQ(ReadFile(tools.logPath.string() + ".storepass"), kPassword);
    for (const FakeToolCall& call : calls)
        for (const std::string& argument : call.arguments)
            EXPECT_EQ(argument.find("pa ss"), std::string::npos) << call.tool;

    // Only the verified package stands in the book folder, under its final name, and the same
    // build is kept under its version code.
    EXPECT_EQ(FileNamesIn(appDir / "book"), (std::vector<std::string>{"demo-1.apk", "demo.apk"}));
    // The exact name list just checked also shows that the _unsigned and _signed packages are gone
    // once the build has ended.
    EXPECT_EQ(ReadFile(appDir / "book/demo-1.apk"), ReadFile(b + ".apk"));
    EXPECT_EQ(outcome.package, b + ".apk");
    EXPECT_EQ(outcome.size, static_cast<long long>(fs::file_size(b + ".apk")));
    EXPECT_EQ(outcome.versionCode, 1);
    EXPECT_FALSE(fs::exists(staging));
    // The raised code reaches the caller through the observer; storing it in the project is left
    // to the caller, as the fixture's Build() does.
    EXPECT_EQ(observer.versionCodes, std::vector<std::string>{"1"});
    EXPECT_FALSE(fs::exists(appDir / "project/demo.fvp")) << "the build saves nothing of the user's";
    // The chapter and program file runs send no line of their own; the books are announced by
    // path.
    EXPECT_EQ(observer.progress,
              (std::vector<std::string>{"<start_building>", "<reading> " + book1, "<reading> " + book2,
                                        "<start_creating>", "<signing>"}));
}

TEST_F(BuildSessionTest, TheTemplateIsCustomisedBeforeTheResourceCompilerAndCleanedAfterIt)
{
    ::setenv("FAKE_TEMPLATE_CONFIG", "font=serif\\r\\nrepeat_yes=1\\r\\n", 1);
    state.Project.SetValue("versioncode", "41");
    for (const char* key : {"bookicon_h", "bookicon_m", "bookicon_l"})
        state.Project.SetValue(key, Image(std::string(key) + ".jpg"));
    // The picture's content names its kind, not the extension its owner gave it.
    state.Project.SetValue("bookbg", Image("sky.PNG"));
    state.Project.SetValue("bookcover", Image("front.png"));
    state.Project.SetValue("privacy_url", "https://example.org/privacy");
    std::map<std::string, std::vector<std::string>> stagingAt;
    std::string packageConfig;
    beforeTool = [&](const ToolCommand& command) {
        // The hook has to take copies while the build is running, since the staging folder is
        // removed at its end.
        const std::string name = fs::path(command.program).filename().string();
        if (name == "aapt")
            packageConfig = ReadFile(staging / "bin/com/marrowfen/mobile/quirel/demo/config.ini");
        // Snapshots are keyed by the program's name. Several steps run java, so the test on the
        // step keeps the "java" entry to what the class converter sees.
        if (name == "aapt" || command.step == BuildStep::ConvertCode)
            stagingAt[name] = FilesBelow(staging);
    };

    Build();

    const std::string k = "bin/com/marrowfen/mobile/quirel/demo";
    // At this point the template's com.zip, its sample folder and the classes directly under bin
    // are still there. In the second snapshot BookInfo.class stands under the package path, while
    // Chapter.class, com.zip, the sample folder, the manifest and res are gone.
    EXPECT_EQ(stagingAt["aapt"], (std::vector<std::string>{
        "AndroidManifest.xml", "bin", "bin/BookInfo.class", "bin/Chapter.class", "bin/com", "bin/com.zip",
        "bin/com/marrowfen", "bin/com/marrowfen/mobile", "bin/com/marrowfen/mobile/quirel", k, k + "/bg_custom.png",
        k + "/book1", k + "/book1/content", k + "/config.ini", k + "/cover.png", k + "/demo", k + "/demo/sample.txt",
        "mffvm.keystore", "res", "res/drawable-hdpi", "res/drawable-hdpi/tomelet.jpg", "res/drawable-ldpi",
        "res/drawable-ldpi/tomelet.jpg", "res/drawable-mdpi", "res/drawable-mdpi/tomelet.jpg"}));
    // The template's two lines come first and unchanged, and the build's own follow. sky.PNG goes
    // in as bg_custom.png, so its owner's file name does not reach the package.
    EXPECT_EQ(packageConfig, "font=serif\r\nrepeat_yes=1\r\nbg_custom=bg_custom.png\r\nbg_repeat=yes\r\nbg_color=black\r\n"
                             "cover=cover.png\r\nprivacy_url=https://example.org/privacy\r\n");
    // The books wait outside the class converter's folder, so nothing of theirs becomes code.
    EXPECT_EQ(stagingAt["java"], (std::vector<std::string>{
        "bin", "bin/com", "bin/com/marrowfen", "bin/com/marrowfen/mobile", "bin/com/marrowfen/mobile/quirel", k,
        k + "/BookInfo.class", k + "/bg_custom.png", k + "/config.ini", k + "/cover.png", "books-aside",
        "books-aside/book1", "books-aside/book1/content", "mffvm.keystore", "resources.ap_"}));
    EXPECT_EQ(observer.versionCodes, std::vector<std::string>{"42"});
    EXPECT_TRUE(outcome.Succeeded()) << outcome.message;
}

TEST_F(BuildSessionTest, APreconditionStopsBeforeAnyToolRuns)
{
    struct Case {
        const char* name;
        std::function<void(BuildSessionTest&)> arrange;
        std::string message;
        BuildCause cause;
    };
    const std::string projectFolder = appDir.string() + "/project";
    // An existing folder without a JDK in it. Its case expects a message with the path and the
    // cause NotAJdk, where a missing folder gives <no_jdk_home> and Refused.
    const std::string notJdk = temp.dir() + "photos";
    fs::create_directories(notJdk);
    const std::string folderBook = temp.dir() + "books-folder";
    fs::create_directories(folderBook);
    // /dev/zero can be read without end, so it has to be refused by its kind and not by its
    // content. 2147483647 is the largest 32-bit signed integer, so raising it by one would
    // overflow as well as pass the limit.
    const std::vector<Case> cases{
        {"no appid", [](auto& t) { t.state.Project.SetValue("appid", ""); }, "<no_book_id>", BuildCause::Refused},
        {"appid not plain", [](auto& t) { t.state.Project.SetValue("appid", "../elsewhere"); }, "<no_book_id>",
         BuildCause::Refused},
        {"no reference", [](auto& t) { t.state.Project.SetValue("sn", ""); }, "<run_step_2>", BuildCause::Refused},
        {"reference ends in /", [](auto& t) { t.state.Project.SetValue("sn", "svc/"); }, "<run_step_2>", BuildCause::Refused},
        {"reference with two /", [](auto& t) { t.state.Project.SetValue("sn", "svc/a/prog1"); }, "<run_step_2>",
         BuildCause::Refused},
        {"reference with backslash", [](auto& t) { t.state.Project.SetValue("sn", "svc/a\\prog1"); }, "<run_step_2>",
         BuildCause::Refused},
        {"program file missing", [](auto& t) { t.state.Project.SetValue("sn", "svc/other"); },
         "<project_file_dir>\r\n" + projectFolder, BuildCause::Refused},
        {"no first book", [](auto& t) { t.state.Project.SetValue("book1", ""); }, "<run_step_3>", BuildCause::Refused},
        {"a version code past Android's limit", [](auto& t) { t.state.Project.SetValue("versioncode", "2147483647"); },
         "<bad_version_code>2147483647", BuildCause::Refused},
        {"JDK folder gone", [](auto& t) { t.state.Config.SetValue("java_home", t.temp.dir() + "nojdk"); }, "<no_jdk_home>",
         BuildCause::Refused},
        {"no JDK folder", [](auto& t) { t.state.Config.SetValue("java_home", ""); }, "<no_jdk_home>", BuildCause::Refused},
        {"a folder that is no JDK", [&](auto& t) { t.state.Config.SetValue("java_home", notJdk); }, "<not_a_jdk>" + notJdk,
         BuildCause::NotAJdk},
        {"a later book missing", [&](auto& t) { t.state.Project.SetValue("book2", t.temp.dir() + "gone.epub"); },
         "<no_book_file>" + temp.dir() + "gone.epub", BuildCause::BookRefused},
        {"a folder as a book", [&](auto& t) { t.state.Project.SetValue("book2", folderBook); }, "<book_is_folder>" + folderBook,
         BuildCause::BookRefused},
        {"a device as a book", [](auto& t) { t.state.Project.SetValue("book1", "/dev/zero"); }, "<book_not_file>/dev/zero",
         BuildCause::BookRefused},
        {"no keystore password", [](auto& t) { t.state.Config.SetValue("keystore_password", ""); }, "<no_keystore_password>",
         BuildCause::NoPassword},
    };
    for (const Case& c : cases) {
        BuildSessionTest& t = *this;
        // Clear() drops what the previous case put into the project. Config is not cleared, so the
        // two keys that cases change there are set back one by one.
        t.state.Project.Clear();
        t.state.Project.SetValue("appid", "demo");
        t.state.Project.SetValue("sn", "svc/prog1");
        t.state.Project.SetValue("book1", Book("one.epub"));
        t.state.Config.SetValue("java_home", tools.jdkFolder.string());
        t.state.Config.SetValue("keystore_password", kPassword);
        c.arrange(t);

        Build();

        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_EQ(outcome.cause, c.cause) << c.name;
        // The log comes into being with the first tool run. Its absence therefore covers the
        // earlier cases too, and the loop has no need to remove it.
        EXPECT_FALSE(fs::exists(tools.logPath)) << c.name;
        // Not even <start_building> may be reported: the checks come before the first progress
        // line.
        EXPECT_TRUE(observer.progress.empty()) << c.name;
        EXPECT_FALSE(fs::exists(temp.path() / "cache/folvane/mffvmtool1666666666667")) << c.name;
    }
}

TEST_F(BuildSessionTest, TheProjectAsHandedInIsWhatIsBuilt)
{
    state.Project.SetValue("appname", "");
    state.Project.SetValue("lang_tw", "True");
    Build();
    const std::vector<FakeToolCall> calls = Calls();
    ASSERT_GE(calls.size(), 3u);
    // With one book, calls[2] unpacks the program file and the app name is its tenth and last
    // argument. If the empty name were dropped, nine would remain and the encoding would be last.
    EXPECT_EQ(calls[2].arguments.back(), "") << "an empty app name is still one argument";
    EXPECT_EQ(calls[2].arguments.size(), 10u);
    EXPECT_EQ(calls[1].arguments.back(), "BIG5");
}

TEST_F(BuildSessionTest, TheEncodingNameFollowsTheExactLanguageValues)
{
    struct Case { const char* langCn; const char* langTw; const char* encoding; };
    // lang_cn wins when both values are "True". The match is case-sensitive: "true" with "True"
    // gives BIG5, and "False" with "true" falls back to UTF-8.
    for (Case c : {Case{"True", "True", "GBK"}, Case{"true", "True", "BIG5"}, Case{"False", "true", "UTF-8"},
                   Case{"", "", "UTF-8"}}) {
        // Without this the runs of earlier cases would still be counted. The requested failure at
        // U3 ends the build at its third call, hence the 3 below.
        fs::remove(tools.logPath);
        ::setenv("FAKE_TOOLS_FAIL", "U3", 1);
        state.Project.SetValue("lang_cn", c.langCn);
        state.Project.SetValue("lang_tw", c.langTw);
        Build();
        const std::vector<FakeToolCall> calls = Calls();
        ASSERT_EQ(calls.size(), 3u);
        // Index 6 is the encoding an unpack run works with. The chapter and the program file stay
        // at UTF-8; the chosen encoding applies to the book and goes along with the program file's
        // run a second time, at index 8.
        EXPECT_EQ(calls[0].arguments[6], "UTF-8");
        EXPECT_EQ(calls[1].arguments[6], c.encoding) << c.langCn << "/" << c.langTw;
        EXPECT_EQ(calls[2].arguments[6], "UTF-8");
        EXPECT_EQ(calls[2].arguments[8], c.encoding) << c.langCn << "/" << c.langTw;
    }
}

TEST_F(BuildSessionTest, BooksRunFromOneToTheFirstGapAndTenAtMost)
{
    ::setenv("FAKE_TOOLS_FAIL", "A", 1);
    // Row 2 is empty, so the books end at book1 although row 3 names an existing file.
    state.Project.SetValue("book3", Book("three.epub"));
    Build();
    // The build is made to fail at the resource compiler, after the last Unzipper run. One book
    // gives 4 such runs, 4 - 3 = 1; ten books give 13, 13 - 3 = 10.
    auto countUnpackedBooks = [&] {
        const auto names = ToolNames();
        return std::count(names.begin(), names.end(), "java com.marrowfen.tool.Unzipper")
             - 3;  // the chapter, the program file and the keystore check
    };
    EXPECT_EQ(countUnpackedBooks(), 1);

    fs::remove(tools.logPath);
    // Row 11 names a missing file, which would be refused if it were taken as a book. The message
    // below comes from the resource step instead, so the row was not taken.
    for (int n = 2; n <= 11; ++n)
        state.Project.SetValue("book" + std::to_string(n), n == 11 ? (temp.path() / "missing").string() : Book(std::to_string(n) + ".epub"));
    Build();
    EXPECT_EQ(countUnpackedBooks(), 10);
    EXPECT_EQ(outcome.message, "<create_resource_fail>\r\n<run_env_problem>");
}

TEST_F(BuildSessionTest, BooksAfterAnEmptyRowAreNamedInAWarning)
{
    state.Project.SetValue("book3", Book("three.epub"));
    // This path does not exist, yet the build succeeds: a row after the gap is not checked as a
    // book but reported with its number and path.
    state.Project.SetValue("book5", "/x/a<b.zip");
    Build();
    ASSERT_TRUE(outcome.Succeeded()) << outcome.message;
    EXPECT_EQ(outcome.warnings, (std::vector<BuildWarning>{{WarningKind::BookLeftOut, {"3", Book("three.epub")}},
                                                           {WarningKind::BookLeftOut, {"5", "/x/a<b.zip"}}}));
}

TEST_F(BuildSessionTest, WithoutASharedJvmTheBooksAreUnpackedInOneRun)
{
    dependencies.sharesOneJvm = [](const ToolCommand&) { return false; };
    const std::string book1 = state.Project.GetValue("book1");
    const std::string book2 = Book("two.zip");
    state.Project.SetValue("book2", book2);
    const std::string k = g + "/bin/com/marrowfen/mobile/quirel/demo";
    Build();
    EXPECT_TRUE(outcome.Succeeded()) << outcome.message;
    const std::vector<FakeToolCall> calls = Calls();
    ASSERT_GE(calls.size(), 2u);
    // The first three arguments, class path and class, are skipped. -UZN takes the encoding first
    // and then a source and a target folder for each book, whereas -UZ has the encoding after its
    // one pair.
    EXPECT_EQ(std::vector<std::string>(calls[1].arguments.begin() + 3, calls[1].arguments.end()),
              (std::vector<std::string>{"-UZN", "UTF-8", book1, k + "/book1", book2, k + "/book2"}));
    EXPECT_EQ(calls.size(), 10u) << "one unpack run for both books";
    // Sharing one run does not merge the progress lines: the second book is still announced, and
    // once only.
    EXPECT_EQ(std::count(observer.progress.begin(), observer.progress.end(), "<reading> " + book2), 1);

    // A failed run shows the tool's report.
    ::setenv("FAKE_TOOLS_FAIL", "U2", 1);
    ::setenv("FAKE_UNPACK_ERROR", "two.zip: damaged", 1);
    Build();
    // The damaged book is known from the tool's text alone, since the run covers both; the cause
    // is the same as when a book has a run of its own.
    EXPECT_EQ(outcome.message, "<error>:two.zip: damaged");
    EXPECT_EQ(outcome.cause, BuildCause::BookRefused);
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(BuildSessionTest, EveryFailedStepAbandonsTheBuildAndLeavesNothingBehind)
{
    struct Case {
        // The fake run that fails. In build order: U1 chapter, U2 first book, U3 program file, A
        // resources, D class conversion, P packing, Z alignment, V signing, C signature check.
        const char* failing;
        const char* unpackError;
        std::string message;
        BuildCause cause;
        // Runs up to and including the failing one, with one book. Packing is the seventh; Z gives
        // 9 because the failed check is followed by a failed attempt at an aligned copy, and V
        // gives 9 as the check plus the signer.
        std::size_t calls;
        // The code is raised after the program file is unpacked and before the resource compiler
        // runs, so the U rows expect none and the later ones "1".
        std::vector<std::string> versionCodes;
    };
    // A failing run on a book has the cause BookRefused, while the same failure on the chapter or
    // the program file is ToolFailed. With no text from the tool, <run_env_problem> stands in for
    // it.
    const std::vector<Case> cases{
        {"U1", nullptr, "<error>:<run_env_problem>", BuildCause::ToolFailed, 1, {}},
        {"U1", "broken archive\r\n", "<error>:broken archive\r\n", BuildCause::ToolFailed, 1, {}},
        {"U2", nullptr, "<error>:<run_env_problem>", BuildCause::BookRefused, 2, {}},
        {"U3", "bad key", "<error>:bad key", BuildCause::ToolFailed, 3, {}},
        {"A", nullptr, "<create_resource_fail>\r\n<run_env_problem>", BuildCause::ToolFailed, 5, {"1"}},
        {"D", nullptr, "<create_dex_fail>\r\n<run_env_problem>", BuildCause::ToolFailed, 6, {"1"}},
        {"P", nullptr, "<create_apk_fail>\r\n<run_env_problem>", BuildCause::ToolFailed, 7, {"1"}},
        {"Z", nullptr, "<zipalign_fail>\r\n<run_env_problem>", BuildCause::ToolFailed, 9, {"1"}},  // check and copy
        {"V", nullptr, "<sign_fail>\r\n<run_env_problem>", BuildCause::ToolFailed, 9, {"1"}},
        {"C", nullptr, "<verify_fail>\r\nDOES NOT VERIFY", BuildCause::ToolFailed, 10, {"1"}},
    };
    for (const Case& c : cases) {
        fs::remove(tools.logPath);
        fs::remove_all(appDir / "book");
        // Build() keeps the raised code in the project; without this reset the case after A would
        // report 2 instead of 1.
        state.Project.SetValue("versioncode", "");
        ::setenv("FAKE_TOOLS_FAIL", c.failing, 1);
        // The text of an earlier case would otherwise stay set and appear in the message of a case
        // that expects none.
        if (c.unpackError)
            ::setenv("FAKE_UNPACK_ERROR", c.unpackError, 1);
        else
            ::unsetenv("FAKE_UNPACK_ERROR");

        Build();

        EXPECT_EQ(outcome.message, c.message) << c.failing;
        EXPECT_EQ(outcome.cause, c.cause) << c.failing;
        EXPECT_EQ(Calls().size(), c.calls) << c.failing;
        EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{}) << c.failing;
        EXPECT_FALSE(fs::exists(staging)) << c.failing;
        EXPECT_EQ(observer.versionCodes, c.versionCodes) << c.failing;
        // An error.log may remain only in the cases that set an unpack error; in the others its
        // presence fails the check.
        EXPECT_FALSE(fs::exists(appDir / "error.log") && !c.unpackError) << c.failing;
    }
}

// Each way a tool's run can end that is not its success ends the build with that way's own cause.
TEST_F(BuildSessionTest, NoWayForAToolToEndMakesASuccessButItsOwnSuccess)
{
    struct Case {
        const char* name;
        const char* variable;
        const char* step;
        BuildCause cause;
        std::string messageStart;
    };
    // A killed book run is ToolKilled and not BookRefused, because a tool stopped from outside
    // says nothing about the book. A killed keystore check is reported under the signing message.
    // In the FAKE_TOOLS_SILENT cases the tool reports success but leaves no output, so the build
    // cannot go by the exit code alone.
    const std::vector<Case> cases{
        {"unpack killed", "FAKE_TOOLS_KILL", "U2", BuildCause::ToolKilled, "<error>:\r\n<cause_killed>"},
        {"keystore check killed", "FAKE_TOOLS_KILL", "K", BuildCause::ToolKilled, "<sign_fail>\r\n<cause_killed>"},
        {"aapt killed", "FAKE_TOOLS_KILL", "A", BuildCause::ToolKilled, "<create_resource_fail>\r\n<cause_killed>"},
        {"dx killed", "FAKE_TOOLS_KILL", "D", BuildCause::ToolKilled, "<create_dex_fail>\r\n<cause_killed>"},
        {"packer killed", "FAKE_TOOLS_KILL", "P", BuildCause::ToolKilled, "<create_apk_fail>\r\n<cause_killed>"},
        {"zipalign killed", "FAKE_TOOLS_KILL", "Z", BuildCause::ToolKilled, "<zipalign_fail>\r\n<cause_killed>"},
        {"signer killed", "FAKE_TOOLS_KILL", "V", BuildCause::ToolKilled, "<sign_fail>\r\n<cause_killed>"},
        {"signature check killed", "FAKE_TOOLS_KILL", "C", BuildCause::ToolKilled, "<verify_fail>\r\n<cause_killed>"},
        {"aapt says yes, leaves nothing", "FAKE_TOOLS_SILENT", "A", BuildCause::ToolFailed, "<create_resource_fail>\r\n"},
        {"dx says yes, leaves nothing", "FAKE_TOOLS_SILENT", "D", BuildCause::ToolFailed, "<create_dex_fail>\r\n"},
        {"packer says yes, leaves nothing", "FAKE_TOOLS_SILENT", "P", BuildCause::ToolFailed, "<create_apk_fail>\r\n"},
        {"signer says yes, leaves nothing", "FAKE_TOOLS_SILENT", "V", BuildCause::ToolFailed, "<sign_fail>\r\n"},
    };
    for (const Case& c : cases) {
        ::setenv(c.variable, c.step, 1);
        Build();
        ::unsetenv(c.variable);
        EXPECT_EQ(outcome.cause, c.cause) << c.name;
        // rfind from position 0 can match only at the start, so this tests the beginning of the
        // message and leaves its remainder open.
        EXPECT_EQ(outcome.message.rfind(c.messageStart, 0), 0u) << c.name << ": " << outcome.message;
        EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{}) << c.name;
        EXPECT_FALSE(fs::exists(staging)) << c.name;
    }
}

TEST_F(BuildSessionTest, AToolThatCannotStartIsNamedAsMissing)
{
    // A file without any execute bit cannot be started even by the superuser, so this test needs
    // no skip for that user.
    fs::permissions(appDir / "antools/aapt", fs::perms::owner_read);
    Build();
    EXPECT_EQ(outcome.cause, BuildCause::ToolMissing);
    EXPECT_EQ(outcome.message, "<create_resource_fail>\r\n<cause_tool_missing>");
    EXPECT_EQ(outcome.step, BuildStep::CompileResources);
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(BuildSessionTest, AnErrorFileOfAnEarlierRunIsNeverThisRunsCause)
{
    // The failing unpack run below writes no text of its own, so a file left lying here would be
    // taken for its reason. The build has to remove it first.
    WriteFile(appDir / "error.log", "from an earlier run: other.epub is damaged");
    ::setenv("FAKE_TOOLS_FAIL", "U2", 1);
    Build();
    EXPECT_EQ(outcome.message, "<error>:<run_env_problem>");
    EXPECT_FALSE(fs::exists(appDir / "error.log"));
}

TEST_F(BuildSessionTest, AMissingImageAbandonsAfterTheVersionCodeWasRaised)
{
    state.Project.SetValue("versioncode", "12");
    state.Project.SetValue("bookbg", Image("bg.png"));
    // The background is a valid picture, so the missing cover is what stops the build. Images are
    // looked at after the password check, which makes four runs.
    state.Project.SetValue("bookcover", (temp.path() / "no-cover.png").string());
    Build();
    EXPECT_EQ(outcome.message, "<create_book_fail>, <no_cover_image_file>");
    EXPECT_EQ(outcome.cause, BuildCause::ImageRefused);
    EXPECT_EQ(Calls().size(), 4u) << "the three unpacks and the password check";
    EXPECT_FALSE(fs::exists(staging));
    // The raised code stays in use although the build failed: a next build would go from 13 to 14.
    EXPECT_EQ(observer.versionCodes, std::vector<std::string>{"13"});
}

TEST_F(BuildSessionTest, OnlyAVerifiedPackageEverStandsAtThePackagesPath)
{
    ::setenv("FAKE_TOOLS_EXIT", "1", 1);
    // Exit code 1 means success for the unpack tool, as the UnpackBookCommand test shows. The
    // unpack runs therefore still pass, and the resource compiler is the first to fail.
    Build();
    EXPECT_EQ(outcome.message, "<create_resource_fail>\r\n<run_env_problem>");
    EXPECT_FALSE(fs::exists(staging / "resources.ap_"));

    ::unsetenv("FAKE_TOOLS_EXIT");
    Build();
    ASSERT_TRUE(outcome.Succeeded()) << outcome.message;
    // The failed build before this one already took code 1, so the first package kept is demo-2.
    ASSERT_EQ(FileNamesIn(appDir / "book"), (std::vector<std::string>{"demo-2.apk", "demo.apk"}));
    // An earlier build's package stays until a verified one replaces it, and is never claimed.
    WriteFile(appDir / "book/demo.apk", "the earlier build's package");
    // These three steps fail when a package has already been written, so the exact name list also
    // shows that the intermediate packages are removed. The code is raised in each round, yet no
    // further numbered package appears.
    for (const char* failing : {"Z", "V", "C"}) {
        ::setenv("FAKE_TOOLS_FAIL", failing, 1);
        Build();
        EXPECT_FALSE(outcome.Succeeded()) << failing;
        EXPECT_EQ(outcome.package, "") << failing;
        EXPECT_EQ(FileNamesIn(appDir / "book"), (std::vector<std::string>{"demo-2.apk", "demo.apk"})) << failing;
        EXPECT_EQ(ReadFile(appDir / "book/demo.apk"), "the earlier build's package") << failing;
    }
}

TEST_F(BuildSessionTest, AFailureNamesTheToolsOwnReason)
{
    struct Case { const char* failing; const char* said; std::string message; BuildCause cause; };
    // Known phrases turn into a cause: drawable-mdpi in the path leads to the bookicon_m field,
    // and the text after "since it was read: " is shown as the book's path. For unknown text, as
    // in D, its first line is shown and the stack trace is left out.
    const std::vector<Case> cases{
        {"V", "Failed to load signer \"signer #1\"\njava.io.IOException: Keystore was tampered with, or password was incorrect",
         "<sign_fail>\r\n<cause_wrong_password>", BuildCause::WrongPassword},
        {"A", "ERROR: Failure processing PNG image /g/res/drawable-mdpi/tomelet.png\nlibpng error: Not a PNG file",
         "<create_resource_fail>\r\n<cause_bad_image><field_bookicon_m>", BuildCause::ImageRefused},
        {"D", "Exception in thread \"main\" java.lang.IllegalStateException: odd class\n\tat a.b.C(C.java:1)",
         "<create_dex_fail>\r\nException in thread \"main\" java.lang.IllegalStateException: odd class", BuildCause::ToolFailed},
        {"P", "ERROR: book changed since it was read: /books/第一卷.zip", "<create_apk_fail>\r\n<cause_book_changed>/books/第一卷.zip",
         BuildCause::BookChanged},
    };
    for (const Case& c : cases) {
        ::setenv("FAKE_TOOLS_FAIL", c.failing, 1);
        ::setenv("FAKE_TOOLS_SAY", c.said, 1);
        Build();
        EXPECT_EQ(outcome.message, c.message) << c.failing;
        EXPECT_EQ(outcome.cause, c.cause) << c.failing;
        // Whatever the message makes of it, toolWords keeps the tool's complete output, stack
        // trace and final line break included.
        EXPECT_EQ(outcome.toolWords, std::string(c.said) + "\n") << c.failing;
    }
}

TEST_F(BuildSessionTest, ACancelledBuildEndsAsCancelledWhereverItStops)
{
    // One step near the start, one in the middle and the last one. At Verify the signed package
    // already lies in the book folder, so that case also checks its removal.
    for (BuildStep step : {BuildStep::Unpack, BuildStep::ConvertCode, BuildStep::Verify}) {
        cancelAtStep = step;
        Build();
        EXPECT_EQ(outcome.cause, BuildCause::Cancelled) << BuildStepKey(step);
        // A cancelled build carries no message, so a caller has to recognise it by its cause.
        EXPECT_EQ(outcome.message, "") << BuildStepKey(step);
        EXPECT_FALSE(fs::exists(staging)) << BuildStepKey(step);
        // The lock file lies beside the staging folder, not in it, so removing the folder does not
        // remove it.
        EXPECT_FALSE(fs::exists(temp.path() / "cache/folvane/mffvmtool1666666666667.lock"));
        EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{}) << BuildStepKey(step);
    }
}

TEST_F(BuildSessionTest, ABookFileThePackerLeftOutAbandonsTheBuild)
{
    ::setenv("FAKE_PACKER_DROPS", "content", 1);
    Build();
    // The cause is the session's own finding and not ToolFailed: what was packed is held against
    // the books' unpacked files. The path shown is the one inside the package, which starts below
    // the staging folder's bin.
    EXPECT_EQ(outcome.message, "<book_file_not_packed>com/marrowfen/mobile/quirel/demo/book1/content");
    EXPECT_EQ(outcome.cause, BuildCause::BookNotPacked);
    EXPECT_EQ(FileNamesIn(appDir / "book"), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(BuildSessionTest, ImageFieldsTakeOnlyPicturesAPhoneCanDecode)
{
    struct Case { const char* key; std::string file; std::string message; };
    // A name without an extension makes Image() write content that is no picture.
    const std::string notPicture = Image("id_rsa");
    // 10000 x 5000 are 50,000,000 pixels, against 72 x 72 for the default picture, which is
    // accepted.
    const std::string huge = Image("huge.png", 10000, 5000);
    // The images folder exists because the two Image() calls above wrote into it, so that case
    // meets a real folder and not a missing path.
    const std::vector<Case> cases{
        {"bookcover", notPicture, "<create_book_fail>, <field_bookcover>: <image_not_picture>" + notPicture},
        {"bookbg", huge, "<create_book_fail>, <field_bookbg>: <image_too_large>" + huge},
        {"bookicon_m", notPicture, "<create_book_fail>, <field_bookicon_m>: <image_not_picture>" + notPicture},
        {"bookcover", "/dev/zero", "<create_book_fail>, <field_bookcover>: <image_not_file>/dev/zero"},
        {"bookicon_h", temp.dir() + "images", "<create_book_fail>, <field_bookicon_h>: <image_is_folder>" + temp.dir() + "images"},
    };
    for (const Case& c : cases) {
        // Icons get a valid picture while cover and background are emptied, so the field set next
        // is the only bad one and an earlier case's file cannot cause the message.
        for (const char* key : {"bookcover", "bookbg", "bookicon_h", "bookicon_m", "bookicon_l"})
            state.Project.SetValue(key, std::string(key).rfind("bookicon", 0) == 0 ? Image(std::string(key) + ".png") : "");
        state.Project.SetValue(c.key, c.file);
        Build();
        EXPECT_EQ(outcome.message, c.message) << c.key;
        EXPECT_EQ(outcome.cause, BuildCause::ImageRefused) << c.key;
        EXPECT_FALSE(fs::exists(staging)) << c.key;
    }
}

TEST_F(BuildSessionTest, ABookFolderThatCannotBeCreatedIsAnError)
{
    WriteFile(appDir / "book", "a file where the folder belongs");
    // This failure arrives as an exception and not as an outcome. FAIL() returns from the test, so
    // the checks after the block are reached only if the error was thrown.
    try {
        Build();
        FAIL() << "no error";
    } catch (const FolvaneError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create " + appDir.string() + "/book");
    }
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(tools.logPath)) << "refused before any tool ran";
}

TEST_F(BuildSessionTest, AReadOnlyBookFolderIsNamedBeforeAnyToolRuns)
{
    // Permission checks do not hold the superuser back, so the build would go on instead of being
    // refused.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    fs::create_directories(appDir / "book");
    fs::permissions(appDir / "book", fs::perms::owner_read | fs::perms::owner_exec);
    Build();
    // Write access comes back before the checks, so the folder is usable again however they turn
    // out.
    fs::permissions(appDir / "book", fs::perms::owner_all);
    EXPECT_EQ(outcome.cause, BuildCause::ReadOnly);
    EXPECT_EQ(outcome.message, "<folder_read_only>" + appDir.string() + "/book");
    EXPECT_FALSE(fs::exists(tools.logPath));
}

TEST_F(BuildSessionTest, AReferenceWithoutSlashNamesTheProgramFileWhole)
{
    // There is no slash to cut at, so the whole value is the file name and leads to
    // project/prog1.fvm just as svc/prog1 does.
    state.Project.SetValue("sn", "prog1");
    Build();
    EXPECT_TRUE(outcome.Succeeded()) << outcome.message;
    EXPECT_EQ(FileNamesIn(appDir / "book"), (std::vector<std::string>{"demo-1.apk", "demo.apk"}));
}

TEST_F(BuildSessionTest, BuildsOfOneWindowConvertTheTemplateOnceUntilAClassChanges)
{
    BuildTools windowTools;
    sharedTools = &windowTools;
    // Counts over the whole log, which this test does not remove, so the expected numbers are
    // running totals: 1, 1, 2, 3, 4, 4, 5.
    const auto dexRuns = [&] {
        const std::vector<FakeToolCall> calls = Calls();
        return std::count_if(calls.begin(), calls.end(), [](const FakeToolCall& call) {
            return std::find(call.arguments.begin(), call.arguments.end(), "--dex") != call.arguments.end();
        });
    };
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    EXPECT_EQ(dexRuns(), 1);

    // A class that differs by one byte after the resources step: converted anew.
    beforeTool = [&](const ToolCommand& command) {
        // The hook acts once the template is in the staging folder and before the converter reads
        // it. The template's file holds "class", so a kept conversion has to be matched by content
        // and not by name.
        if (command.step == BuildStep::CompileResources)
            WriteFile(g + "/bin/BookInfo.class", "classy");
    };
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    EXPECT_EQ(dexRuns(), 2);

    // A session of its own shares nothing.
    beforeTool = nullptr;
    sharedTools = nullptr;
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    EXPECT_EQ(dexRuns(), 3);

    // Windows whose tools keep conversions in a folder: a later window converts nothing kept...
    const std::string kept = (temp.path() / "kept").string();
    const auto windowKeepingIn = [&](const std::string& folder) {
        // Hides the fixture's member of the same name. The unique_ptr gives each window's tools a
        // fixed address for sharedTools to point to.
        auto tools = std::make_unique<BuildTools>();
        tools->dex = DexCache(folder);
        return tools;
    };
    const auto firstWindow = windowKeepingIn(kept);
    sharedTools = firstWindow.get();
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    EXPECT_EQ(dexRuns(), 4);
    // Masked to the permission bits, the folder has to be 0700: nothing for group or others.
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_all);
    const auto laterWindow = windowKeepingIn(kept);
    sharedTools = laterWindow.get();
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    // The second window has a BuildTools of its own, so the conversion can only have come from the
    // folder.
    EXPECT_EQ(dexRuns(), 4);

    // ...but a kept file that lost its last byte is no conversion.
    for (const fs::directory_entry& entry : fs::directory_iterator(kept))
        fs::resize_file(entry.path(), entry.file_size() - 1);
    // A new window has nothing in memory and must read the shortened file. It has to reject it and
    // convert again, which makes the fifth run.
    const auto thirdWindow = windowKeepingIn(kept);
    sharedTools = thirdWindow.get();
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    EXPECT_EQ(dexRuns(), 5);
    sharedTools = nullptr;
}

// The APK builder writes the package aligned; one that does not (an SDK's) has it aligned into a
// copy, which is what gets signed.
TEST_F(BuildSessionTest, AnUnalignedPackageIsAlignedIntoACopyBeforeItIsSigned)
{
    ::setenv("FAKE_PACKAGE_UNALIGNED", "1", 1);
    Build();
    ::unsetenv("FAKE_PACKAGE_UNALIGNED");
    // FAKE_PACKAGE_UNALIGNED is not in kFakeToolVariables, so the test clears it itself, and does
    // so before this ASSERT can end it.
    ASSERT_TRUE(outcome.Succeeded()) << outcome.message;
    const std::vector<FakeToolCall> calls = Calls();
    // The ten runs of a build with one book plus the aligning run. Index 7 is the failed check, 8
    // the aligning, 9 the signer and 10 the verification.
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[8].arguments, (std::vector<std::string>{"-f", "-p", "4", b + "_unsigned.apk", b + "_aligned.apk"}));
    EXPECT_EQ(calls[9].arguments[11], b + "_unsigned.apk") << "the signer's --in";
    // The signer was given the _unsigned.apk path, yet the result carries the aligning tool's
    // mark: by then the aligned copy had taken the unsigned package's name.
    EXPECT_TRUE(ReadFile(b + ".apk").ends_with("aligned by fake zipalign"));
    EXPECT_EQ(FileNamesIn(appDir / "book"), (std::vector<std::string>{"demo-1.apk", "demo.apk"}));
}

TEST_F(BuildSessionTest, BuildsOfOneWindowUnsealTheProgramFileOnceUntilItOrAValueChanges)
{
    BuildTools windowTools;
    sharedTools = &windowTools;
    const std::string programFile = appDir.string() + "/project/prog1.fvm";
    // Both conditions are needed: the chapter run names the program file too but with -UZ1, and
    // the book runs use -UZ but name a book. The log is not cleared, so the counts are running
    // totals.
    const auto unsealings = [&] {
        const std::vector<FakeToolCall> calls = Calls();
        return std::count_if(calls.begin(), calls.end(), [&](const FakeToolCall& call) {
            return std::find(call.arguments.begin(), call.arguments.end(), programFile) != call.arguments.end() &&
                   std::find(call.arguments.begin(), call.arguments.end(), "-UZ") != call.arguments.end();
        });
    };
    // Every build stages in a folder of its own, named by the time of day.
    auto now = std::make_shared<int>(kOnePm);
    // The counter is shared through the pointer, so copies of this function go on from the same
    // time. The first reading is 46,801,000, one second after kOnePm.
    dependencies.millisecondsOfDay = [now] { return *now += 1000; };
    // Whatever unsealed it, each build's resources step finds the template in its staging folder.
    std::vector<std::string> templates;
    std::set<std::string> stagingFolders;
    beforeTool = [&](const ToolCommand& command) {
        if (command.step != BuildStep::CompileResources)
            return;
        // Index 3 is the value after -S in "package -f -S <staging>/res". The local name hides the
        // fixture's staging, whose fixed number does not fit the moving clock.
        const std::string staging = fs::path(command.arguments.at(3)).parent_path().string();  // -S <staging>/res
        stagingFolders.insert(staging);
        templates.push_back(ReadFile(staging + "/mffvm.keystore") + "|" + ReadFile(staging + "/bin/BookInfo.class"));
    };
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    // The version code went from 1 to 2 between these builds, so it is not one of the values that
    // call for a new unsealing.
    EXPECT_EQ(unsealings(), 1);
    // Equal entries after a single unsealing mean that the second build's new folder was filled
    // from what the shared tools kept.
    EXPECT_EQ(templates, (std::vector<std::string>{"keystore|class", "keystore|class"}));
    EXPECT_EQ(stagingFolders.size(), 2u);

    // A re-issued program file, another app name, or a session of its own: unsealed anew.
    WriteFile(programFile, ReadFile(programFile) + "re-issued");
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    EXPECT_EQ(unsealings(), 2);
    state.Project.SetValue("appname", "Another Name");
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    EXPECT_EQ(unsealings(), 3);
    sharedTools = nullptr;
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    EXPECT_EQ(unsealings(), 4);
}

TEST(UnpackBookCommand, TellsTheUnpackToolItsLanguageWhatTheBuildMayStillUnpackAndWhereToIndexTheBooks)
{
    BuildLocations at;
    at.language = "TW";
    at.stagingFolder = "/staging";
    for (const bool indexed : {true, false}) {
        at.booksIndexed = indexed;
        const std::vector<std::string> index =
            indexed ? std::vector<std::string>{"FOLVANE_BOOK_SOURCES=/staging/book-sources.idx"} : std::vector<std::string>{};
        const ToolCommand command = UnpackBookCommand(at, "/books/a.zip", 2, 123456789);
        // Vectors are compared element by element, so the order counts too: budget, then the index
        // if there is one, then the language.
        std::vector<std::string> expected{"FOLVANE_UNPACK_BUDGET=123456789"};
        expected.insert(expected.end(), index.begin(), index.end());
        expected.push_back("FOLVANE_LANGUAGE=TW");
        EXPECT_EQ(command.environment, expected) << indexed;
        EXPECT_EQ(UnpackBooksCommand(at, {"/books/a.zip"}, 1).environment.size(), expected.size()) << indexed;
        // The APK builder reads the same index; without one (an SDK's builder) the books are written out.
        EXPECT_EQ(BuildPackageCommand(at).environment, index) << indexed;
        EXPECT_EQ(command.step, BuildStep::Unpack);
        // The unpack tool reports success with 1 and not the usual 0, so its runs have to be
        // judged by this field.
        EXPECT_EQ(command.successExitCode, 1);
    }
}

TEST_F(BuildSessionTest, AMissingOrWrongPasswordIsAskedForAndHandedBackOnceItOpens)
{
    ::setenv("FAKE_KEYSTORE_PASSWORD", "right one", 1);
    // With no answers waiting, an empty password ends the build as NoPassword before any tool
    // runs, as in the precondition test. Here the answers set next let it go on.
    state.Config.SetValue("keystore_password", "");
    passwordAnswers = {"wrong one", "right one"};
    Build();
    // The first prompt asks because no password is set; after a wrong answer the wording changes.
    // Just the answer that opened the keystore is handed back as accepted.
    EXPECT_EQ(observer.passwordPrompts, (std::vector<std::string>{"<ask_keystore_password>", "<wrong_keystore_password>"}));
    EXPECT_TRUE(outcome.Succeeded()) << outcome.message;
    EXPECT_EQ(observer.acceptedPasswords, std::vector<std::string>{"right one"});
    EXPECT_FALSE(fs::exists(state.ConfigPath())) << "the build writes no configuration";

    // A wrong password kept from before and a cancelled box: the build stops before any work of the tools.
    state.Config.SetValue("keystore_password", "stale");
    passwordAnswers.clear();
    fs::remove(tools.logPath);
    Build();
    // The stored password is tried before anything is asked, so the first prompt already says that
    // it is wrong.
    EXPECT_EQ(observer.passwordPrompts, std::vector<std::string>{"<wrong_keystore_password>"});
    EXPECT_EQ(outcome.message, "<sign_fail>\r\n<cause_wrong_password>");
    // Closing the box keeps the cause WrongPassword; it does not count as Cancelled.
    EXPECT_EQ(outcome.cause, BuildCause::WrongPassword);
    EXPECT_TRUE(observer.acceptedPasswords.empty());
    EXPECT_EQ(Calls().back().arguments.at(3), "-KS") << "the keystore check is the last run";
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(BuildSessionTest, ACodeRolledBackGoesOnPastTheKeptBuildsInsteadOfOverwritingOne)
{
    state.Project.SetValue("versioncode", "6");
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    WriteFile(appDir / "book/demo-7.apk", "the package users have as version 7");

    // One past 5 would be 6, which is free but lower than the kept 7. The build therefore takes
    // the highest kept code plus one, 8, and the warning names both ends, 5 and 8.
    state.Project.SetValue("versioncode", "5");
    ASSERT_TRUE(Build().Succeeded()) << outcome.message;
    EXPECT_EQ(outcome.versionCode, 8);
    EXPECT_EQ(observer.versionCodes, std::vector<std::string>{"8"});
    EXPECT_EQ(ReadFile(appDir / "book/demo-7.apk"), "the package users have as version 7");
    EXPECT_EQ(outcome.warnings, (std::vector<BuildWarning>{{WarningKind::VersionCodePastKept, {"5", "8"}}}));

    // Past the kept builds there is no code left: refused before anything is written.
    state.Project.SetValue("versioncode", "5");
    // A kept 2100000000 pushes the next code to 2100000001, past the highest one allowed, although
    // 6 itself would be free.
    WriteFile(appDir / "book/demo-2100000000.apk", "the last code there is");
    EXPECT_EQ(Build().cause, BuildCause::Refused);
    EXPECT_EQ(ReadFile(appDir / "book/demo-7.apk"), "the package users have as version 7");
}
