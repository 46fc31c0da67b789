#include "apkbuild/BuildPipeline.h"

#include "packaging/BookStaging.h"
#include "packaging/PackageEntries.h"
#include "packaging/PackageImages.h"
#include "packaging/ProgramFileHeader.h"
#include "packaging/QuietFileOps.h"
#include "packaging/StagingFiles.h"
#include "packaging/StagingFolder.h"
#include "apkbuild/ToolErrorReport.h"
#include "apkbuild/ToolFailure.h"
#include "toolrun/ToolLauncher.h"
#include "packaging/VersionCode.h"
#include "foundation/FormPage.h"
#include "project/ProjectRules.h"
#include "foundation/AppState.h"
#include "foundation/Errors.h"
#include "foundation/KeyValueList.h"
#include "foundation/Language.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Text.h"

#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace {
// The staging folder of the build that runs now, for a program that must end during it.
std::string* runningStagingFolder = nullptr;

class BuildGuard {
public:
    explicit BuildGuard(AppState& state) : state_(state) { state_.BuildRunning = true; }
    ~BuildGuard()
    {
        state_.BuildRunning = false;
        runningStagingFolder = nullptr;
    }
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;

private:
    AppState& state_;
};

class BuildPipeline {
public:
    BuildPipeline(AppState& state, MainWindowServices& window, FormPage& mainPage, const BuildDependencies& dependencies)
        : state_(state), window_(window), mainPage_(mainPage), dependencies_(dependencies)
    {
    }

    void Run()
    {
        if (CheckPreconditions())
            Build();
    }

private:
    std::string Text(const char* key) const { return state_.GetLangText(key); }
    std::string Project(const std::string& key) const { return state_.Project.GetValue(key); }

    void ShowMessage(const std::string& html) { ShowBuildMessage(window_, mainPage_, html); }

    // Whatever fails, nothing of this build stays behind: no staging folder, no half-made package.
    void CleanUp()
    {
        dependencies_.runWork([&] {
            DeleteFolder(at_.stagingFolder);
            if (!at_.outputBase.empty()) {
                for (const char* intermediate : {"_unsigned.apk", "_aligned.apk"})
                    RemoveFileQuietly(at_.outputBase + intermediate);
            }
        });
    }

    void Abandon(const std::string& message)
    {
        CleanUp();
        window_.ShowInfo(message);
        ShowMessage("");
    }

    void AbandonCancelled()
    {
        CleanUp();
        ShowMessage(Text("build_cancelled"));
    }

    // The unpack tool explains itself in error.log. A failure on the program file's first entry
    // leaves the build message as it stands.
    void AbandonWithToolError(const ToolResult& result, bool clearMessage = true)
    {
        if (result.cancelled)
            return AbandonCancelled();
        CleanUp();
        ReportToolError(state_, window_, result.exitCode);
        if (clearMessage)
            ShowMessage("");
    }

    ToolResult RunTool(const ToolCommand& command) { return dependencies_.runTool(command); }

    // Why a tool failed, as precisely as its output tells, with its own words for the details.
    void AbandonWithToolFailure(const char* failureKey, const ToolCommand& command, const ToolResult& result)
    {
        if (result.cancelled)
            return AbandonCancelled();
        CleanUp();
        std::string reason;
        for (const std::string& key : RecognisedFailureCause(command, result))
            reason += Text(key.c_str());
        if (reason.empty())
            reason = OutputGist(result.output);
        if (reason.empty())
            reason = Text("run_env_problem");
        window_.ShowFailure(Text(failureKey) + "\r\n" + reason, result.output);
        ShowMessage("");
    }

    // A step succeeds only when its tool ends well and leaves its output file, which is removed
    // beforehand so that an older file can never stand for this run's.
    // `afterRun` puts back what the run needed out of the way, before any verdict.
    bool RunForOutput(const ToolCommand& command, const std::string& output, const char* failureKey,
                      const std::function<void()>& afterRun = {})
    {
        RemoveFileQuietly(output);
        const ToolResult result = RunTool(command);
        if (afterRun)
            afterRun();
        if (result.exitCode == 0 && !result.cancelled && IsExistingFile(output))
            return true;
        RemoveFileQuietly(output);
        AbandonWithToolFailure(failureKey, command, result);
        return false;
    }

    bool Stop(const char* key)
    {
        window_.ShowInfo(Text(key));
        return false;
    }

    bool CheckPreconditions()
    {
        if (!HasApplicationId(state_.Project))
            return Stop("no_book_id");
        const std::string programFileName = ProgramFileNameOf(Project("sn"));
        if (!IsPlainName(programFileName))
            return Stop("run_step_2");
        at_.programFile = state_.ProjectFolder() + "/" + programFileName + ".fvm";
        if (!IsExistingFile(at_.programFile)) {
            window_.ShowInfo(Text("project_file_dir") + "\r\n" + state_.ProjectFolder());
            return false;
        }
        mainPage_.CollectFields();
        // The page's own appid field may have changed it; the package and output paths are built from it.
        if (!HasApplicationId(state_.Project))
            return Stop("no_book_id");
        if (Project("book1").empty())
            return Stop("run_step_3");
        const std::string jdk = state_.Config.GetValue("java_home");
        if (!jdk.empty() && !IsExistingFolder(jdk))
            state_.Config.SetValue("java_home", "");
        if (state_.Config.GetValue("java_home").empty())
            return Stop("no_jdk_home");
        // Signing needs the password the book service showed; ask for it rather than fail.
        if (state_.Config.GetValue("keystore_password").empty() && !AskForPassword("ask_keystore_password"))
            return Stop("no_keystore_password");
        return true;
    }

    // Keeps a password the user typed in config.ini, which is then readable by its owner only.
    bool AskForPassword(const char* promptKey)
    {
        const std::optional<std::string> password = window_.AskPassword(Text(promptKey));
        if (!password || password->empty())
            return false;
        state_.Config.SetValue("keystore_password", *password);
        state_.SaveConfig();
        return true;
    }

    // Before any longer work, the keystore must open with the password; a wrong one is asked again.
    bool CheckKeystorePassword()
    {
        for (;;) {
            const ToolCommand check = CheckKeystoreCommand(at_, state_.Config.GetValue("keystore_password"));
            const ToolResult result = RunTool(check);
            if (result.exitCode != 0 && !result.cancelled)
                return true;
            const std::vector<std::string> cause = RecognisedFailureCause(check, result);
            if (result.cancelled || cause != std::vector<std::string>{"cause_wrong_password"}) {
                AbandonWithToolFailure("sign_fail", check, result);
                return false;
            }
            if (!AskForPassword("wrong_keystore_password")) {
                Abandon(Text("sign_fail") + "\r\n" + Text("cause_wrong_password"));
                return false;
            }
        }
    }

    void Build()
    {
        state_.UnpackKey = ReadHeaderField(at_.programFile, 0, 32);
        ShowMessage(Text("start_building"));
        at_.appDir = state_.AppDir;
        at_.jdkFolder = state_.Config.GetValue("java_home");
        at_.toolFolder = state_.AppDir + "antools";
        at_.stagingFolder = StagingFolderPath(dependencies_.millisecondsOfDay());
        at_.language = LanguageSuffix(state_.Config.GetValue("AppCharset"));
        claim_ = std::make_unique<StagingClaim>(at_.stagingFolder);
        runningStagingFolder = &at_.stagingFolder;

        const ToolResult chapter = RunTool(UnpackChapterCommand(at_));
        if (chapter.exitCode == 0 || chapter.cancelled) {
            AbandonWithToolError(chapter, false);
            return;
        }
        const std::string appid = Project("appid");
        at_.encoding = EncodingNameOf(state_.Project);
        at_.packageFolder = PackageFolderOf(at_.stagingFolder, appid);
        at_.outputBase = state_.AppDir + "book/" + appid;

        if (UnpackBooks() && UnpackProgramFile() && CheckKeystorePassword() && Customise() && CompileResources() &&
            MakePackage())
            SignAndAlign();
    }

    bool UnpackBooks()
    {
        std::vector<std::string> books;
        for (int number = 1; number <= kMostBooks; ++number) {
            const std::string book = Project("book" + std::to_string(number));
            if (book.empty())
                break;
            books.push_back(book);
        }
        // Each book is a step of its own where the steps share a JVM; else one JVM serves them all.
        const ToolCommand allBooks = UnpackBooksCommand(at_, books, kMostUnpackedBytesPerBuild);
        if (!books.empty() && !dependencies_.sharesOneJvm(allBooks)) {
            for (const std::string& book : books)
                if (!CheckBook(book))
                    return false;
            return UnpackSucceeded(RunTool(allBooks));
        }
        for (std::size_t index = 0; index < books.size(); ++index) {
            if (!CheckBook(books[index]))
                return false;
            const long long budget = kMostUnpackedBytesPerBuild - BytesBelow(at_.packageFolder);
            const int number = static_cast<int>(index) + 1;
            if (!UnpackSucceeded(RunTool(UnpackBookCommand(at_, books[index], number, std::max(budget, 0LL)))))
                return false;
        }
        return true;
    }

    bool CheckBook(const std::string& book)
    {
        ShowMessage(Text("reading") + " " + EscapeHtml(book));
        if (IsExistingFile(book))
            return true;
        Abandon(Text("no_book_file") + book);
        return false;
    }

    bool UnpackSucceeded(const ToolResult& result)
    {
        if (result.exitCode != 0 && !result.cancelled)
            return true;
        AbandonWithToolError(result);
        return false;
    }

    bool UnpackProgramFile()
    {
        return UnpackSucceeded(RunTool(UnpackProgramFileCommand(at_, Project("appid"), state_.UnpackKey, Project("appname"))));
    }

    bool Customise()
    {
        WalkStaging(state_, at_.stagingFolder, at_.stagingFolder, PackageConfigValue("version_name"));
        RemoveFileQuietly(at_.stagingFolder + "/res.zip");
        StepFailure failure;
        dependencies_.runWork([&] { failure = ApplyIcons(state_, at_.stagingFolder, dependencies_.renderIcon, &smallIcon_); });
        if (!failure)
            failure = ApplyBackground(state_, at_.packageFolder);
        if (!failure)
            failure = ApplyCover(state_, at_.packageFolder);
        if (failure)
            Abandon(*failure);
        return !failure;
    }

    std::string PackageConfigValue(const char* key) const
    {
        const std::string path = at_.packageFolder + "/config.ini";
        KeyValueList config;
        if (IsExistingFile(path))
            config.LoadFromFile(path);
        return config.GetValue(key);
    }

    bool CompileResources()
    {
        const std::string& g = at_.stagingFolder;
        if (!RunForOutput(CompileResourcesCommand(at_), g + "/resources.ap_", "create_resource_fail"))
            return false;
        RemoveFileQuietly(g + "/AndroidManifest.xml");
        DeleteFolder(g + "/res");
        RemoveFileQuietly(g + "/bin/Chapter.class");
        RemoveFileQuietly(g + "/bin/com.zip");
        DeleteFolder(at_.packageFolder + "/demo");
        MoveFileOver(g + "/bin/BookInfo.class", at_.packageFolder + "/BookInfo.class");
        return true;
    }

    bool MakePackage()
    {
        ShowMessage(Text("start_creating"));
        // Only the template's classes become code: a book's ".class" file stays a book file.
        const std::string aside = at_.stagingFolder + "/books-aside";
        MoveBooks(at_.packageFolder, aside);
        if (!RunForOutput(ConvertClassesCommand(at_), at_.stagingFolder + "/classes.dex", "create_dex_fail",
                          [&] { MoveBooks(aside, at_.packageFolder); }))
            return false;
        EnsureBookFolder();
        // Pictures and sound go into the package as they are, copied by the APK builder, not compressed again.
        std::optional<std::vector<std::string>> stored;
        dependencies_.runWork(
            [&] { stored = MoveCompressedFormatsInto(at_.stagingFolder + "/resources.ap_", at_.stagingFolder + "/bin"); });
        if (!stored) {
            Abandon(Text("create_apk_fail"));
            return false;
        }
        const std::string unsignedPackage = at_.outputBase + "_unsigned.apk";
        if (!RunForOutput(BuildPackageCommand(at_), unsignedPackage, "create_apk_fail"))
            return false;
        if (!CheckBooksInPackage(unsignedPackage, *stored))
            return false;
        // A big book's files take a while to remove.
        dependencies_.runWork([&] { DeleteFolder(at_.stagingFolder + "/bin"); });
        return true;
    }

    // The APK builder leaves out names it takes for source files; a book missing a file is no success.
    // `stored`: the entries that went in through the resources archive rather than the folder.
    bool CheckBooksInPackage(const std::string& package, std::vector<std::string> stored)
    {
        std::optional<std::set<std::string>> entries;
        std::vector<std::string> files;
        dependencies_.runWork([&] {
            entries = PackageEntryNames(package);
            files = BookFilesBelow(at_.packageFolder);
        });
        const std::string bin = at_.stagingFolder + "/bin/";
        for (const std::string& file : files)
            stored.push_back(file.substr(bin.size()));
        for (const std::string& entry : stored) {
            if (!entries || !entries->count(entry)) {
                Abandon(Text("book_file_not_packed") + EscapeHtml(entry));
                return false;
            }
        }
        return true;
    }

    void EnsureBookFolder()
    {
        const std::string bookFolder = state_.AppDir + "book";
        if (IsExistingFolder(bookFolder) || ::mkdir(bookFolder.c_str(), 0755) == 0)
            return;
        DeleteFolder(at_.stagingFolder);
        throw CannotCreateFolder(bookFolder);
    }

    void SignAndAlign()
    {
        const std::string& b = at_.outputBase;
        const std::string password = state_.Config.GetValue("keystore_password");
        ShowMessage(Text("signing"));
        // Aligned first: the v2 and v3 signatures that today's phones check cover the whole file, and
        // apksigner copies the entries as they are instead of compressing them again.
        if (!RunForOutput(AlignPackageCommand(at_), b + "_aligned.apk", "zipalign_fail"))
            return;
        RemoveFileQuietly(b + "_unsigned.apk");
        if (!RunForOutput(SignAllSchemesCommand(at_, password), b + ".apk", "sign_fail"))
            return;
        RemoveFileQuietly(b + "_aligned.apk");
        const ToolCommand verify = VerifyPackageCommand(at_);
        const ToolResult verified = RunTool(verify);
        if (verified.exitCode != 0 || verified.cancelled) {
            RemoveFileQuietly(b + ".apk");
            AbandonWithToolFailure("verify_fail", verify, verified);
            return;
        }
        dependencies_.runWork([&] { DeleteFolder(at_.stagingFolder); });
        ShowMessage(Text("create_apk_success") + EscapeHtml(b + ".apk") + (smallIcon_ ? Text("small_icon_note") : ""));
    }

    AppState& state_;
    MainWindowServices& window_;
    FormPage& mainPage_;
    const BuildDependencies& dependencies_;
    BuildLocations at_;
    std::unique_ptr<StagingClaim> claim_;
    bool smallIcon_ = false;
};
}

BuildDependencies RealBuildDependencies()
{
    BuildDependencies dependencies;
    // One launcher, and with it one tool host, for each build that these dependencies serve.
    const auto launcher = std::make_shared<ToolLauncher>();
    dependencies.runTool = [launcher](const ToolCommand& command) { return RunToolToEnd(*launcher, command); };
    dependencies.sharesOneJvm = [launcher](const ToolCommand& command) { return launcher->WouldHost(command); };
    dependencies.millisecondsOfDay = LocalMillisecondsOfDay;
    return dependencies;
}

void AbortRunningBuild()
{
    EndRunningToolsNow();
    if (runningStagingFolder)
        DeleteFolder(*runningStagingFolder);
}

void ShowBuildMessage(MainWindowServices& window, FormPage& mainPage, const std::string& html)
{
    mainPage.SetElementHtml("buildmsg", html);
    window.ProcessEvents();
}

void BuildBook(AppState& state, MainWindowServices& window, FormPage& mainPage, const BuildDependencies& dependencies)
{
    if (state.BuildRunning) {
        window.ShowInfo(state.GetLangText("build_in_progress"));
        return;
    }
    BuildGuard guard(state);
    BuildPipeline(state, window, mainPage, dependencies).Run();
}
