/*
 * Carries one book build through: it checks the project, then drives a chain of external tools
 * over a staging folder until an aligned package stands at outputBase + ".apk". BuildBook claims
 * the running flag, and Run builds only when CheckPreconditions agrees. The steps share at_, which
 * the checks begin and Build completes, and each step uses files left by earlier ones, so their
 * order is fixed. A build step that returns false has already told the user and had the staging
 * folder deleted, so its caller simply stops.
 */
#include "packaging/BuildPipeline.h"

#include "packaging/PackageImages.h"
#include "packaging/ProgramFileHeader.h"
#include "packaging/QuietFileOps.h"
#include "packaging/StagingFiles.h"
#include "packaging/StagingFolder.h"
#include "packaging/ToolErrorReport.h"
#include "packaging/ToolLocale.h"
#include "packaging/ToolRunner.h"
#include "packaging/VersionCode.h"
#include "foundation/FormPage.h"
#include "project/ProjectRules.h"
#include "foundation/AppState.h"
#include "foundation/Errors.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Text.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {
constexpr int kMostBooks = 10;

// Ties the running flag to a scope, so it is cleared however the build ends, including when
// EnsureBookFolder throws. Copying is ruled out because the first copy destroyed would clear the
// flag in mid-build.
class BuildGuard {
public:
    explicit BuildGuard(AppState& state) : state_(state) { state_.BuildRunning = true; }
    ~BuildGuard() { state_.BuildRunning = false; }
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;

private:
    AppState& state_;
};

// Lives for a single build and keeps references only, so the state, window, page and dependencies
// must outlive Run.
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
    std::string EnvironmentProblem(const char* key) const { return Text(key) + ", " + Text("run_env_problem"); }

    void ShowMessage(const std::string& html) { ShowBuildMessage(window_, mainPage_, html); }

    // Ends a build that has begun: removes the staging folder before the box opens, then empties
    // the page's progress text. The message goes to ShowInfo as it is, while text for ShowMessage
    // is HTML.
    void Abandon(const std::string& message)
    {
        DeleteFolder(at_.stagingFolder);
        window_.ShowInfo(message);
        ShowMessage("");
    }

    // Like Abandon, but ReportToolError picks the text from the exit code.
    void AbandonWithToolError(int exitCode)
    {
        DeleteFolder(at_.stagingFolder);
        ReportToolError(state_, window_, exitCode);
        ShowMessage("");
    }

    int RunTool(const ToolCommand& command) { return dependencies_.runTool(command); }

    // The SDK and JDK tools are judged by the file they leave, never by their exit code.
    bool RunForOutput(const ToolCommand& command, const std::string& output, const char* failureKey)
    {
        RunTool(command);
        if (PathExists(output))
            return true;
        Abandon(EnvironmentProblem(failureKey));
        return false;
    }

    // For failed checks, where there is no staging folder to delete yet. The constant false lets a
    // check end with "return Stop(...)".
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
        // The name becomes part of a path just below, so it has to be a plain name first.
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
        // Testing book1 is enough to know there is something to unpack, because UnpackBooks counts
        // up from 1 and stops at the first empty entry.
        if (Project("book1").empty())
            return Stop("run_step_3");
        // A java_home that names no existing folder is blanked, so the next test treats a stale
        // setting and an unset one alike.
        const std::string jdk = state_.Config.GetValue("java_home");
        if (!jdk.empty() && !IsExistingFolder(jdk))
            state_.Config.SetValue("java_home", "");
        if (state_.Config.GetValue("java_home").empty())
            return Stop("no_jdk_home");
        // jarsigner would otherwise wait for the password on a console nobody sees.
        if (state_.Config.GetValue("keystore_password").empty())
            return Stop("no_keystore_password");
        return true;
    }

    // Fills in the rest of at_ and runs the steps. It relies on CheckPreconditions having set
    // at_.programFile and collected the page's fields into the project.
    void Build()
    {
        // UnpackProgramFile hands this key to its tool later, so it must be read before that step.
        state_.UnpackKey = ReadHeaderField(at_.programFile, 0, 32);
        ShowMessage(Text("start_building"));
        at_.appDir = state_.AppDir;
        at_.jdkFolder = state_.Config.GetValue("java_home");
        at_.toolFolder = state_.AppDir + "antools";
        at_.stagingFolder = StagingFolderPath(dependencies_.millisecondsOfDay());

        // This command is built while encoding, packageFolder and outputBase are still empty, so
        // it can use only the fields set above.
        int exitCode = RunTool(UnpackChapterCommand(at_));
        // For the three unpack commands 0 means failure and any other code success, the reverse of
        // the usual convention. Turning the test round would abandon every good build.
        if (exitCode == 0) {
            DeleteFolder(at_.stagingFolder);
            ReportToolError(state_, window_, exitCode);
            return;
        }
        const std::string appid = Project("appid");
        at_.encoding = EncodingNameOf(state_.Project);
        at_.packageFolder = PackageFolderOf(at_.stagingFolder, appid);
        // With an AppDir of "/opt/app/" and an appid of "a.b" this is "/opt/app/book/a.b"; the
        // later steps append "_unsigned.apk", "_signed.apk" and ".apk" to it.
        at_.outputBase = state_.AppDir + "book/" + appid;

        if (UnpackBooks() && UnpackProgramFile() && Customise() && CompileResources() && MakePackage())
            SignAndAlign();
    }

    // Unpacks book1 to book10 in order and stops at the first empty entry: with book1, book2 and
    // book4 set, only the first two are unpacked. A missing file abandons the build even when
    // earlier books went well.
    bool UnpackBooks()
    {
        for (int number = 1; number <= kMostBooks; ++number) {
            const std::string book = Project("book" + std::to_string(number));
            if (book.empty())
                break;
            // The path is inserted into the page as HTML, so characters such as "<" or "&" have to
            // be escaped.
            ShowMessage(Text("reading") + " " + EscapeHtml(book));
            if (!IsExistingFile(book)) {
                Abandon(Text("no_book_file") + book);
                return false;
            }
            int exitCode = RunTool(UnpackBookCommand(at_, book, number));
            if (exitCode == 0) {
                AbandonWithToolError(exitCode);
                return false;
            }
        }
        return true;
    }

    bool UnpackProgramFile()
    {
        int exitCode = RunTool(UnpackProgramFileCommand(at_, Project("appid"), state_.UnpackKey, Project("appname")));
        if (exitCode != 0)
            return true;
        AbandonWithToolError(exitCode);
        return false;
    }

    // Works on the unpacked template, so it must follow both unpack steps, and it must precede
    // CompileResources, which compiles res and then deletes it. Each picture step runs only while
    // no failure is set, so the user hears of the first one.
    bool Customise()
    {
        WalkStaging(state_, at_.stagingFolder, at_.stagingFolder);
        RemoveFileQuietly(at_.stagingFolder + "/res.zip");
        StepFailure failure = ApplyIcons(state_, at_.stagingFolder);
        if (!failure)
            failure = ApplyBackground(state_, at_.packageFolder);
        if (!failure)
            failure = ApplyCover(state_, at_.packageFolder);
        if (failure)
            Abandon(*failure);
        return !failure;
    }

    // The manifest and res are inputs of the resource compiler, so they are deleted only once
    // resources.ap_ exists. The clean-up of bin and the move of BookInfo.class come before
    // MakePackage converts the classes.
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

    // The classes are converted first, then the package is built; bin is kept until the unsigned
    // package is there.
    bool MakePackage()
    {
        ShowMessage(Text("start_creating"));
        if (!RunForOutput(ConvertClassesCommand(at_), at_.stagingFolder + "/classes.dex", "create_dex_fail"))
            return false;
        EnsureBookFolder();
        if (!RunForOutput(BuildPackageCommand(at_), at_.outputBase + "_unsigned.apk", "create_apk_fail"))
            return false;
        DeleteFolder(at_.stagingFolder + "/bin");
        return true;
    }

    // Creates one level only, so AppDir itself must exist. The exception bypasses Abandon, which
    // is why the staging folder is deleted here first.
    void EnsureBookFolder()
    {
        const std::string bookFolder = state_.AppDir + "book";
        if (IsExistingFolder(bookFolder) || ::mkdir(bookFolder.c_str(), 0755) == 0)
            return;
        DeleteFolder(at_.stagingFolder);
        throw CannotCreateFolder(bookFolder);
    }

    // Deletes each intermediate file only after the next one exists, so a zipalign failure leaves
    // "_signed.apk" in place. The staging folder goes before aligning, so AlignPackageCommand can
    // depend only on files outside it.
    void SignAndAlign()
    {
        const std::string& b = at_.outputBase;
        ShowMessage(Text("signing"));
        const ToolCommand signing = SignPackageCommand(at_, state_.Config.GetValue("keystore_password"));
        if (!RunForOutput(signing, b + "_signed.apk", "sign_fail"))
            return;
        DeleteFolder(at_.stagingFolder);
        RemoveFileQuietly(b + "_unsigned.apk");
        if (!RunForOutput(AlignPackageCommand(at_), b + ".apk", "zipalign_fail"))
            return;
        RemoveFileQuietly(b + "_signed.apk");
        ShowMessage(Text("create_apk_success") + EscapeHtml(b + ".apk"));
    }

    AppState& state_;
    MainWindowServices& window_;
    FormPage& mainPage_;
    const BuildDependencies& dependencies_;
    // Filled in stages by CheckPreconditions and Build; a field is empty until its stage has run.
    BuildLocations at_;
};
}

BuildDependencies RealBuildDependencies()
{
    return {[](const ToolCommand& command) {
                // Worked out afresh for each tool run, so a change to the process environment
                // reaches the next tool. The command's own variables follow the locale ones.
                std::vector<std::string> environment = Utf8LocaleForTools([](const char* name) { return std::getenv(name); });
                environment.insert(environment.end(), command.environment.begin(), command.environment.end());
                return RunCommand(command.program, command.arguments, environment);
            },
            LocalMillisecondsOfDay};
}

void ShowBuildMessage(MainWindowServices& window, FormPage& mainPage, const std::string& html)
{
    mainPage.SetElementHtml("buildmsg", html);
    window.ProcessEvents();
}

// ShowBuildMessage processes window events in mid-build, so a second request can arrive while the
// first is still on the call stack. The flag must be tested before the guard is made: a guard for
// the refused request would clear the running build's flag on its way out.
void BuildBook(AppState& state, MainWindowServices& window, FormPage& mainPage, const BuildDependencies& dependencies)
{
    if (state.BuildRunning) {
        window.ShowInfo(state.GetLangText("build_in_progress"));
        return;
    }
    BuildGuard guard(state);
    BuildPipeline(state, window, mainPage, dependencies).Run();
}
