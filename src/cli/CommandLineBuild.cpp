#include "cli/CommandLineBuild.h"

#include "cli/BuildArguments.h"
#include "cli/BuildInterruption.h"
#include "cli/BuildResultLine.h"
#include "cli/ConsoleBuildPorts.h"
#include "cli/ProjectBatch.h"
#include "foundation/ErrorBox.h"
#include "apkbuild/BuildCommands.h"
#include "apkbuild/BuildLock.h"
#include "apkbuild/BuildSession.h"
#include "apkbuild/BuildWarning.h"
#include "cli/CommandLineRequest.h"
#include "packaging/QtIconRenderer.h"
#include "packaging/StagingFolder.h"
#include "project/KeystorePasswords.h"
#include "project/ProjectFile.h"
#include "project/ProjectRules.h"
#include "foundation/AppState.h"
#include "foundation/AtomicFile.h"
#include "foundation/Environment.h"
#include "foundation/FileTests.h"
#include "foundation/InstalledJdk.h"
#include "foundation/Language.h"
#include "foundation/MovedUserFiles.h"
#include "foundation/TempFiles.h"
#include "foundation/Text.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

constexpr int kWrongCommandLine = 2;
// The cause of a project that --strict failed for its warnings.
const char* const kWarningCause = "warnings";

std::string FolderWithSlash(const fs::path& folder)
{
    std::string text = fs::absolute(folder).lexically_normal().string();
    if (!text.ends_with('/'))
        text += '/';
    return text;
}

// The password from the environment serves this run only, and only the signing tools see it.
std::string TakePasswordFromEnvironment()
{
    const char* value = std::getenv(kKeystorePasswordVariable);
    const std::string password = value ? value : "";
    ::unsetenv(kKeystorePasswordVariable);
    return password;
}

// A build from the command line leaves config.ini as it is. What it adds to the configuration (the
// password from the environment, the JDK it found, the project as the recent one, so that saving
// the raised version code needs no save of the configuration) counts as read from the file; were
// the configuration saved all the same, the password would be gone and signing would fail.
void TakeAsRead(KeyValueList& config)
{
    config.LoadFromText(config.ToText());
}

// A regular, readable file of name=value lines with an application id; the complaint otherwise.
std::optional<std::string> ProjectFileProblem(const AppState& state, const std::string& path)
{
    std::string bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const std::exception& error) {
        return state.GetLangText("cli_project_unreadable") + path + "\n" + error.what();
    }
    KeyValueList project;
    project.LoadFromText(bytes);
    if (bytes.find('\0') != std::string::npos || !HasApplicationId(project))
        return state.GetLangText("cli_not_project") + path;
    return std::nullopt;
}

class CommandLineBuild {
public:
    CommandLineBuild(BuildArguments arguments, std::string appDir, std::string executableFolder)
        : arguments_(std::move(arguments)), appDir_(std::move(appDir)), folders_(UserFoldersOf(appDir_)),
          executableFolder_(std::move(executableFolder)),
          environmentPassword_(TakePasswordFromEnvironment())
    {
        buildTools_.dex = DexCache(KeptConversionsFolder());
    }

    // What the window reads at its start: config.ini, the interface language and its table, here
    // from the installed program when the application folder has none of its own.
    void LoadSettings(AppState& state) const
    {
        state.AppDir = appDir_;
        state.Folders = folders_;
        if (PathExists(state.ConfigPath()))
            state.Config.LoadFromFile(state.ConfigPath());
        ApplyDefaultAppCharset(state, LocaleAbbrev(ProcessEnvironment));
        const std::string table = "lang/strings_" + LanguageSuffix(state.Config.GetValue("AppCharset")) + ".lng";
        state.LangTable.LoadFromFile(IsExistingFile(appDir_ + table) ? appDir_ + table : executableFolder_ + table);
    }

    // The settings at a run's start: before anything reads config.ini, an installed copy's first run
    // moves the files of its earlier folder in, and says so.
    void StartSettings(AppState& state) const
    {
        state.AppDir = appDir_;
        const std::vector<MovedUserFiles> moved = SettleUserFolders(state);
        LoadSettings(state);
        std::cerr << MovedUserFilesText(moved, state);
    }

    int Run()
    {
        AppState state;
        StartSettings(state);
        if (!IsExistingFolder(appDir_))
            return Refuse(state.GetLangText("cli_no_app_dir") + appDir_);
        if (!arguments_.outDir.empty()) {
            std::error_code error;
            outDir_ = FolderWithSlash(arguments_.outDir);
            fs::create_directories(outDir_, error);
            if (!IsExistingFolder(outDir_))
                return Refuse(state.GetLangText("cli_bad_out_dir") + outDir_);
        }
        // What killed builds left behind, as the window's start removes it.
        RemoveStaleTempFiles(state);
        if (!outDir_.empty())
            RemoveStaleTempFilesIn(outDir_);
        try {
            RemoveStaleStagingFolders(PrivateStagingBase());
        } catch (const std::exception& error) {
            std::cerr << ErrorBoxText(error.what()) << '\n';
        }
        return RunProjectBatch(arguments_.projects, arguments_.json, [this](const std::string& project) {
            const ProjectOutcome outcome = BuildProject(project);
            return ProjectLine{JsonResultLine(outcome), outcome.package, !outcome.error.empty()};
        });
    }

private:
    static int Refuse(const std::string& message)
    {
        std::cerr << message << '\n';
        return kWrongCommandLine;
    }

    ProjectOutcome BuildProject(const std::string& project)
    {
        ProjectOutcome outcome;
        outcome.project = project;
        ProgressLines lines(std::cerr, fs::path(project).filename().string());
        const auto fail = [&](const std::string& message, const std::string& cause, bool shown = false) {
            if (!shown)
                lines.Print(message);
            outcome.error = ReplaceAll(message, "\r\n", "\n");
            outcome.cause = cause;
            outcome.seconds = lines.Seconds();
            return outcome;
        };
        try {
            AppState state;
            LoadSettings(state);
            if (const auto problem = ProjectFileProblem(state, project))
                return fail(*problem, BuildCauseName(BuildCause::Refused));
            const BuildLock folderLock(state.StateFolder());
            if (!folderLock.Held())
                return fail(state.GetLangText("build_locked") + "\n" + state.DocumentsFolder(), BuildCauseName(BuildCause::Refused));
            PrepareState(state, project);
            lines.SetBook(state.Project.GetValue("appid"));

            ConsoleBuildObserver observer(lines, state, [&](const std::string& versionCode) {
                state.Project.SetValue("versioncode", versionCode);
                SaveRaisedVersionCode(state, project);
            });
            if (arguments_.strict) {
                // What can be known before the build fails the project before any file changes.
                const std::vector<BuildWarning> found = WarningsBeforeBuild(state);
                if (!found.empty()) {
                    observer.ShowWarnings(found);
                    outcome.warnings = ReportedWarnings(found, state);
                    return fail(state.GetLangText("cli_strict_refused"), kWarningCause);
                }
            }
            BuildDependencies dependencies;
            dependencies.renderIcon = RenderIconWithQt;
            BuildSession session(observer, dependencies, &buildTools_);
            const BuildOutcome built = session.Build(state);
            outcome.warnings = ReportedWarnings(built.warnings, state);
            if (!built.Succeeded()) {
                observer.Show(built);
                std::string message = built.cause == BuildCause::Cancelled ? state.GetLangText("build_cancelled") : built.message;
                if (built.cause == BuildCause::WrongPassword && !signedWithPassword_.empty()) {
                    // One password serves the whole batch; it opened another application's keystore.
                    const std::string hint = state.GetLangText("cli_password_of_other_app") + Join(signedWithPassword_, ", ");
                    lines.Print(hint);
                    message += "\n" + hint;
                }
                return fail(message, BuildCauseName(built.cause), true);
            }
            signedWithPassword_.push_back(state.Project.GetValue("appid"));
            if (arguments_.strict && !built.warnings.empty()) {
                observer.Show(built, built.package);
                return fail(state.GetLangText("cli_strict_after") + built.package, kWarningCause);
            }
            outcome.package = built.package;
            if (!outDir_.empty()) {
                outcome.package = outDir_ + fs::path(built.package).filename().string();
                if (const int error = MovePackage(built.package, outcome.package)) {
                    const bool full = error == ENOSPC || error == EDQUOT;
                    return fail(state.GetLangText("cli_move_fail") + outcome.package + "\n" +
                                    state.GetLangText(full ? "folder_full" : "folder_read_only") + outDir_,
                                BuildCauseName(full ? BuildCause::DiskFull : BuildCause::ReadOnly));
                }
            }
            observer.Show(built, outcome.package);
            outcome.versionCode = built.versionCode;
            outcome.size = built.size;
        } catch (const std::exception& error) {
            return fail(ErrorBoxText(error.what()), "error");
        }
        outcome.seconds = lines.Seconds();
        return outcome;
    }

    void PrepareState(AppState& state, const std::string& project) const
    {
        state.Project.LoadFromFile(project, LegacyCodePageOf(state.Config.GetValue("AppCharset")));
        // As the main page finds the JDK when it opens.
        if (state.Config.GetValue("java_home").empty())
            state.Config.SetValue("java_home", DefaultJdkFolder(ProcessEnvironment, "/usr/lib/jvm"));
        // One application's password from the environment; else the one config.ini keeps for it.
        if (!environmentPassword_.empty())
            state.Config.SetValue("keystore_password", environmentPassword_);
        else
            state.Config.SetValue("keystore_password", KeystorePasswordFor(state.Config, state.Project.GetValue("appid")));
        state.Config.SetValue("RecentProject", OwnProjectPath(state));
        TakeAsRead(state.Config);
    }

    // Moves the package into the output folder; 0, or the errno of what failed. Across file
    // systems the copy takes the final name only once it is whole and checked, so a full disk
    // leaves nothing under that name, and the book folder keeps the package.
    static int MovePackage(const std::string& from, const std::string& to)
    {
        std::error_code error;
        // The output folder may be the package's own folder under another name (a link to it).
        if (from == to || fs::equivalent(from, to, error))
            return IsExistingFile(to) ? 0 : ENOENT;
        if (std::rename(from.c_str(), to.c_str()) == 0)
            return 0;
        if (errno != EXDEV)
            return errno;
        if (const int copyError = CopyFileAtomically(from, to))
            return copyError;
        fs::remove(from, error);
        return 0;
    }

    BuildArguments arguments_;
    std::string appDir_;
    const UserFolders folders_;
    std::string executableFolder_;
    std::string environmentPassword_;
    std::string outDir_;
    std::vector<std::string> signedWithPassword_;  // the batch's applications signed so far
    // The batch's builds share one warm tool JVM and the template's dex.
    BuildTools buildTools_;
};

}

void LoadCommandLineSettings(AppState& state)
{
    const std::string executableFolder = FolderWithSlash(fs::read_symlink("/proc/self/exe").parent_path());
    CommandLineBuild(BuildArguments{}, executableFolder, executableFolder).LoadSettings(state);
}

int PrintInformation(InformationRequest request)
{
    AppState state;
    try {
        LoadCommandLineSettings(state);
    } catch (const std::exception&) {
        // Without its tables the program still tells its version, and its usage in the table keys' words.
    }
    std::cout << "Folvane " << state.AppVersion << '\n';
    if (request == InformationRequest::Help) {
        for (const char* key : {"cli_help_window", "cli_usage", "cli_help_app_dir", "cli_help_out", "cli_help_json",
                                "cli_help_strict", "cli_help_password", "cli_help_request", "cli_help_service",
                                "cli_help_account", "cli_help_exit"})
            std::cout << state.GetLangText(key) << '\n';
    }
    return 0;
}

int RunCommandLineBuild(int argc, char* argv[])
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    // Qt's image readers draw the launcher icons; nothing here needs a display.
    QCoreApplication application(argc, argv);
    const ParsedBuildArguments parsed = ParseBuildArguments(words);
    try {
        const std::string executableFolder = FolderWithSlash(fs::read_symlink("/proc/self/exe").parent_path());
        const std::string appDir = parsed.arguments.appDir.empty() ? executableFolder : FolderWithSlash(parsed.arguments.appDir);
        CommandLineBuild build(parsed.arguments, appDir, executableFolder);
        if (!parsed.problem && parsed.arguments.request) {
            AppState state;
            build.StartSettings(state);
            return RunCommandLineRequest(parsed.arguments, state);
        }
        if (!parsed.problem)
            return build.Run();
        AppState state;
        build.LoadSettings(state);
        std::cerr << state.GetLangText(parsed.problem->key) << parsed.problem->word << '\n'
                  << state.GetLangText("cli_usage") << '\n';
    } catch (const std::exception& error) {
        // An unreadable config.ini, say: as the error box would say it.
        std::cerr << ErrorBoxText(error.what()) << '\n';
    }
    return kWrongCommandLine;
}
