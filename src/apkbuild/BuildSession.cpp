#include "apkbuild/BuildSession.h"

#include "apkbuild/ApkBuilderTool.h"
#include "apkbuild/BuildCommands.h"
#include "apkbuild/DexTool.h"
#include "apkbuild/BuildHistory.h"
#include "apkbuild/BuildWarning.h"
#include "apkbuild/FailureCause.h"
#include "apkbuild/UnpackTool.h"
#include "foundation/AtomicFile.h"
#include "foundation/Errors.h"
#include "foundation/KeyValueList.h"
#include "foundation/Language.h"
#include "foundation/TempFiles.h"
#include "foundation/Text.h"
#include "packaging/AboutEntries.h"
#include "packaging/BookSourceIndex.h"
#include "packaging/BookStaging.h"
#include "packaging/PackageEntries.h"
#include "packaging/PackageImages.h"
#include "packaging/ProgramFileHeader.h"
#include "packaging/SealedBookInfo.h"
#include "packaging/QuietFileOps.h"
#include "packaging/StagingFiles.h"
#include "packaging/StagingFolder.h"
#include "packaging/VersionCode.h"
#include "project/ProjectFile.h"
#include "project/ProjectRules.h"
#include "toolrun/JavaCheck.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace {
// The staging folder of the build that runs now, for a program that must end during it.
const std::string* runningStagingFolder = nullptr;

// Room the build needs beyond its books and program file: the template, resources and dex.
constexpr long long kSpareBytes = 16LL << 20;
// A folder with less than this free after a step failed is what made it fail.
constexpr long long kFullBelowBytes = 1LL << 20;

long long FileSize(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

class Pipeline {
public:
    Pipeline(const AppState& request, BuildObserver& observer, const BuildDependencies& dependencies, BuildTools& tools)
        : state_(request), observer_(observer), dependencies_(dependencies), launcher_(tools.launcher), javaCheck_(tools.java),
          dexCache_(tools.dex), unsealedCache_(tools.unsealed)
    {
    }

    ~Pipeline()
    {
        if (runningStagingFolder == &at_.stagingFolder)
            runningStagingFolder = nullptr;
    }

    BuildOutcome Run()
    {
        try {
            if (CheckPreconditions() && Build())
                return outcome_;
        } catch (...) {
            CleanUp();
            throw;
        }
        CleanUp();
        return outcome_;
    }

private:
    std::string Text(const char* key) const { return state_.GetLangText(key); }
    std::string Text(const std::string& key) const { return state_.GetLangText(key); }
    std::string Project(const std::string& key) const { return state_.Project.GetValue(key); }
    std::string BookFolder() const { return state_.BookFolder(); }

    bool Fail(BuildCause cause, std::string message, std::string toolWords = {}, std::optional<BuildStep> step = {})
    {
        outcome_.cause = cause;
        outcome_.message = std::move(message);
        outcome_.toolWords = std::move(toolWords);
        outcome_.step = step;
        return false;
    }

    bool Refuse(const char* key, const std::string& subject = {})
    {
        return Fail(BuildCause::Refused, Text(key) + subject);
    }

    // Whatever fails, nothing of this build stays behind: no staging folder, no half-made package.
    void CleanUp()
    {
        if (at_.stagingFolder.empty())
            return;
        observer_.RunWork([&] {
            DeleteFolder(at_.stagingFolder);
            if (!at_.outputBase.empty()) {
                for (const char* intermediate : {kUnsignedSuffix, kAlignedSuffix, kSignedSuffix})
                    RemoveFileQuietly(at_.outputBase + intermediate);
                RemoveFileQuietly(at_.outputBase + kSignedSuffix + ".idsig");
            }
            // The scratch files of a package builder that a cancel killed.
            RemoveStaleTempFilesIn(BookFolder());
        });
    }

    ToolResult RunTool(const ToolCommand& command)
    {
        observer_.ToolStarting(command);
        const std::unique_ptr<RunningTool> tool = launcher_.Start(command);
        observer_.WaitFor(*tool);
        return observer_.CancelRequested() ? ToolResult::CancelledRun() : tool->Result();
    }

    // The folder, named, when it is full or cannot be written: the build's own check, not the tool's words.
    bool FailForFolder(BuildCause cause, const std::string& folder, const std::string& headline = {})
    {
        const char* key = cause == BuildCause::DiskFull ? "folder_full" : "folder_read_only";
        return Fail(cause, (headline.empty() ? "" : headline + "\r\n") + Text(key) + folder);
    }

    // After a step failed: whether a folder it writes to is full or read-only.
    std::optional<std::pair<BuildCause, std::string>> FolderThatFailed() const
    {
        for (const std::string& folder : {at_.stagingFolder, BookFolder()}) {
            if (folder.empty() || !IsExistingFolder(folder))
                continue;
            if (const std::optional<BuildCause> problem = FolderProblem(folder, kFullBelowBytes))
                return std::make_pair(*problem, folder);
        }
        return std::nullopt;
    }

    // What a tool said last, or where to look when it said nothing.
    std::string WordsOrAdvice(const std::string& output) const
    {
        const std::string gist = OutputGist(output);
        return gist.empty() ? Text("run_env_problem") : gist;
    }

    // Why a tool failed, as precisely as the build's checks and the tool's end and words tell.
    bool FailTool(const std::string& headline, const ToolCommand& command, const ToolResult& result)
    {
        const FailureCause cause = CauseOfToolFailure(command, result);
        if (cause.cause == BuildCause::Cancelled)
            return Fail(BuildCause::Cancelled, {}, {}, command.step);
        if (const auto folder = FolderThatFailed(); folder && result.end == ToolEnd::Exited) {
            FailForFolder(folder->first, folder->second, headline);
            outcome_.toolWords = result.output;
            outcome_.step = command.step;
            return false;
        }
        std::string reason;
        for (const std::string& key : cause.keys)
            reason += Text(key);
        reason = WithArguments(reason, {std::to_string(result.signal)}) + cause.named;
        if (reason.empty())
            reason = WordsOrAdvice(result.output);
        return Fail(cause.cause, headline + "\r\n" + reason, result.output, command.step);
    }

    // A step succeeds only when its tool says so by its own rule and leaves its output file, which
    // is removed beforehand so that an older file can never stand for this run's.
    // `afterRun` puts back what the run needed out of the way, before any verdict.
    bool RunForOutput(const ToolCommand& command, const std::string& output, const char* failureKey,
                      const std::function<void()>& afterRun = {})
    {
        RemoveFileQuietly(output);
        const ToolResult result = RunTool(command);
        if (afterRun)
            afterRun();
        if (Succeeded(command, result) && IsExistingFile(output))
            return true;
        FailTool(Text(failureKey), command, result);
        RemoveFileQuietly(output);
        return false;
    }

    // The unpack tool explains an expected failure in its report beside its jar; the report is
    // removed before each run, so that one left by an earlier run never stands for this one's.
    bool RunUnpack(const ToolCommand& command, BuildCause refusal)
    {
        const std::string report = state_.StateFolder() + unpack_tool::kReportFile;
        RemoveFileQuietly(report);
        const ToolResult result = RunTool(command);
        if (Succeeded(command, result))
            return true;
        const std::string headline = Text("error") + ":";
        if (result.end != ToolEnd::Exited)
            return FailTool(headline, command, result);
        if (const auto folder = FolderThatFailed())
            return FailForFolder(folder->first, folder->second, headline);
        std::string reason = ReadTextFile(report);
        if (reason.empty())
            reason = WordsOrAdvice(result.output);
        return Fail(refusal, headline + reason, result.output, command.step);
    }

    std::vector<std::string> Books() const { return ChosenBooks(state_.Project); }

    // A book must be a file that can be read; a folder or a device is named as what it is.
    bool CheckBook(const std::string& book)
    {
        struct stat info {};
        if (::stat(book.c_str(), &info) != 0)
            return Fail(BuildCause::BookRefused, Text("no_book_file") + book);
        if (S_ISDIR(info.st_mode))
            return Fail(BuildCause::BookRefused, Text("book_is_folder") + book);
        if (!S_ISREG(info.st_mode))
            return Fail(BuildCause::BookRefused, Text("book_not_file") + book);
        return true;
    }

    bool CheckPreconditions()
    {
        if (!HasApplicationId(state_.Project))
            return Refuse("no_book_id");
        const std::string programFileName = ProgramFileNameOf(Project("sn"));
        if (!IsPlainName(programFileName))
            return Refuse("run_step_2");
        at_.programFile = ProgramFilePathOf(state_, Project("sn"));
        if (!IsExistingFile(at_.programFile))
            return Refuse("project_file_dir", "\r\n" + state_.ProjectFolder());
        if (Project("book1").empty())
            return Refuse("run_step_3");
        // Checked before any file changes, so that no unusable code is ever written or kept.
        if (!NextVersionCode(Project("versioncode")))
            return Refuse("bad_version_code", Project("versioncode"));
        if (!RaisedPastKeptBuilds())
            return Refuse("bad_version_code", Project("versioncode"));
        const std::string jdk = state_.Config.GetValue("java_home");
        if (jdk.empty() || !IsExistingFolder(jdk))
            return Refuse("no_jdk_home");
        if (!javaCheck_.Answers(jdk))
            return Fail(BuildCause::NotAJdk, Text("not_a_jdk") + jdk);
        // Signing needs the password the book service showed; ask for it rather than fail.
        if (state_.Config.GetValue("keystore_password").empty() && !AskForPassword("ask_keystore_password"))
            return Fail(BuildCause::NoPassword, Text("no_keystore_password"));
        long long bytes = FileSize(at_.programFile);
        for (const std::string& book : Books()) {
            if (!CheckBook(book))
                return false;
            bytes += FileSize(book);
        }
        // Read again at every build: a book may have changed since it was chosen.
        observer_.RunWork([&] {
            for (BuildWarning& warning : EncodingWarnings(state_.Project))
                outcome_.warnings.push_back(std::move(warning));
        });
        return CheckFolders(bytes);
    }

    // Before any long work: the package's folder and the staging folders can take what the books need.
    bool CheckFolders(long long inputBytes)
    {
        EnsureBookFolder();
        if (const auto problem = FolderProblem(BookFolder(), inputBytes + kSpareBytes))
            return FailForFolder(*problem, BookFolder());
        const std::string stagingBase = PrivateStagingBase();
        if (const auto problem = FolderProblem(stagingBase, 2 * inputBytes + kSpareBytes))
            return FailForFolder(*problem, stagingBase);
        return true;
    }

    void EnsureBookFolder()
    {
        const std::string bookFolder = BookFolder();
        if (IsExistingFolder(bookFolder) || ::mkdir(bookFolder.c_str(), 0755) == 0)
            return;
        if (PathExists(bookFolder))
            throw CannotCreateFolder(bookFolder);
    }

    bool AskForPassword(const char* promptKey)
    {
        const std::optional<std::string> password = observer_.AskPassword(Text(promptKey));
        if (!password || password->empty())
            return false;
        state_.Config.SetValue("keystore_password", *password);
        typedPassword_ = *password;
        return true;
    }

    // Before any longer work, the keystore must open with the password; a wrong one is asked again.
    bool CheckKeystorePassword()
    {
        for (;;) {
            const ToolCommand check = CheckKeystoreCommand(at_, state_.Config.GetValue("keystore_password"));
            const ToolResult result = RunTool(check);
            if (Succeeded(check, result)) {
                if (typedPassword_)
                    observer_.PasswordAccepted(*typedPassword_);
                return true;
            }
            if (result.end != ToolEnd::Exited || CauseOfToolFailure(check, result).cause != BuildCause::WrongPassword)
                return FailTool(Text("sign_fail"), check, result);
            if (!AskForPassword("wrong_keystore_password"))
                return Fail(BuildCause::WrongPassword, Text("sign_fail") + "\r\n" + Text("cause_wrong_password"));
        }
    }

    bool Build()
    {
        unpackKey_ = ReadHeaderField(at_.programFile, 0, 32);
        observer_.Progress(Text("start_building"));
        // The unpack tool is started from the state folder, where it writes its report.
        at_.appDir = state_.StateFolder();
        at_.jdkFolder = state_.Config.GetValue("java_home");
        at_.toolFolder = state_.AppDir + "antools";
        // Only our builder takes the books' files from the books; an SDK's needs them written out.
        const auto builderEntries = PackageEntryNames(at_.toolFolder + "/" + apk_builder_tool::kJar);
        at_.booksIndexed = builderEntries && builderEntries->count(apk_builder_tool::kIndexReaderEntry);
        at_.stagingFolder = StagingFolderPath(dependencies_.millisecondsOfDay ? dependencies_.millisecondsOfDay()
                                                                              : LocalMillisecondsOfDay());
        at_.language = LanguageSuffix(state_.Config.GetValue("AppCharset"));
        claim_ = std::make_unique<StagingClaim>(at_.stagingFolder);
        runningStagingFolder = &at_.stagingFolder;

        if (!RunUnpack(UnpackChapterCommand(at_), BuildCause::ToolFailed))
            return false;
        const std::string appid = Project("appid");
        at_.encoding = EncodingNameOf(state_.Project);
        at_.packageFolder = PackageFolderOf(at_.stagingFolder, appid);
        at_.outputBase = BookFolder() + "/" + appid;

        return UnpackBooks() && UnsealProgramFile(appid) && CompareSealedBookInfo() && CheckKeystorePassword() && Customise() && CompileResources() && MakePackage() && SignAndCheck();
    }

    // The program file unseals once for the window or batch, again whenever it or a value it is
    // unsealed with changed.
    bool UnsealProgramFile(const std::string& appid)
    {
        const ToolCommand unseal = UnpackProgramFileCommand(at_, appid, unpackKey_, Project("appname"));
        std::optional<UnsealedTemplateCache::Key> key;
        UnsealedTemplateCache::Listing before;
        bool reused = false;
        observer_.RunWork([&] {
            key = UnsealedTemplateCache::KeyOf(unseal, at_.programFile, at_.stagingFolder);
            reused = key && unsealedCache_.WriteKept(*key, at_.stagingFolder);
            if (!reused)
                before = UnsealedTemplateCache::ListingOf(at_.stagingFolder);
        });
        if (reused)
            return true;
        if (!RunUnpack(unseal, BuildCause::ToolFailed))
            return false;
        if (key)
            observer_.RunWork([&] { unsealedCache_.Keep(std::move(*key), at_.stagingFolder, before); });
        return true;
    }

    bool SharesOneJvm(const ToolCommand& command) const
    {
        return dependencies_.sharesOneJvm ? dependencies_.sharesOneJvm(command) : launcher_.WouldHost(command);
    }

    // The app shows the titles, authors and dates sealed at issue time, not the project's: where
    // they differ, the build says so (it goes on: the package is what the program file makes).
    bool CompareSealedBookInfo()
    {
        // The program file's template unpacks its BookInfo class here.
        const std::string path = at_.stagingFolder + "/bin/BookInfo.class";
        const std::optional<SealedValues> sealed = IsExistingFile(path) ? ReadSealedBookInfo(ReadWholeFile(path)) : std::nullopt;
        if (!sealed)
            return true;
        for (BuildWarning& warning : SealedWarnings(*sealed, state_.Project))
            outcome_.warnings.push_back(std::move(warning));
        return true;
    }

    bool UnpackBooks()
    {
        const std::vector<std::string> books = Books();
        // Each book is a step of its own where the steps share a JVM; else one JVM serves them all.
        const ToolCommand allBooks = UnpackBooksCommand(at_, books, kMostUnpackedBytesPerBuild);
        if (!SharesOneJvm(allBooks)) {
            for (const std::string& book : books)
                observer_.Progress(Text("reading") + " " + book);
            return RunUnpack(allBooks, BuildCause::BookRefused);
        }
        for (std::size_t index = 0; index < books.size(); ++index) {
            observer_.Progress(Text("reading") + " " + books[index]);
            const long long budget = kMostUnpackedBytesPerBuild - BytesBelow(at_.packageFolder);
            const int number = static_cast<int>(index) + 1;
            if (!RunUnpack(UnpackBookCommand(at_, books[index], number, std::max(budget, 0LL)), BuildCause::BookRefused))
                return false;
        }
        return true;
    }

    // A kept earlier build is never overwritten by another package of the same code: a code rolled
    // back below the kept builds' goes on from the highest of them, and the build says so.
    bool RaisedPastKeptBuilds()
    {
        const std::vector<KeptBuild> kept = KeptBuilds(BookFolder(), Project("appid"));
        if (kept.empty() || *NextVersionCode(Project("versioncode")) > kept.front().versionCode)
            return true;
        const std::string highest = std::to_string(kept.front().versionCode);
        const std::optional<std::int64_t> next = NextVersionCode(highest);
        if (!next)
            return false;
        outcome_.warnings.push_back({WarningKind::VersionCodePastKept, {Project("versioncode"), std::to_string(*next)}});
        state_.Project.SetValue("versioncode", highest);
        return true;
    }

    bool Customise()
    {
        const std::string before = Project("versioncode");
        WalkStaging(state_.Project, at_.stagingFolder, at_.stagingFolder, PackageConfigValue("version_name"));
        if (Project("versioncode") != before)
            observer_.VersionCodeRaised(Project("versioncode"));
        RemoveFileQuietly(at_.stagingFolder + "/res.zip");
        StepFailure failure;
        observer_.RunWork([&] { failure = ApplyIcons(state_, at_.stagingFolder, dependencies_.renderIcon, &iconNote_); });
        if (!failure)
            failure = ApplyBackground(state_, at_.packageFolder);
        if (!failure)
            failure = ApplyCover(state_, at_.packageFolder);
        if (failure)
            return Fail(BuildCause::ImageRefused, *failure);
        ApplyAboutEntries(state_, at_.packageFolder);
        return true;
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
        observer_.Progress(Text("start_creating"));
        // Only the template's classes become code: a book's ".class" file stays a book file.
        if (!ConvertClasses())
            return false;
        const std::string unsignedPackage = at_.outputBase + kUnsignedSuffix;
        if (!RunForOutput(BuildPackageCommand(at_), unsignedPackage, "create_apk_fail"))
            return false;
        if (!CheckBooksInPackage(unsignedPackage))
            return false;
        // A big book's files take a while to remove.
        observer_.RunWork([&] { DeleteFolder(at_.stagingFolder + "/bin"); });
        return true;
    }

    // The template's classes as dex: converted once for the window or batch (and for later ones,
    // where their tools keep conversions in a folder), again whenever a class changed.
    bool ConvertClasses()
    {
        const std::string aside = at_.stagingFolder + "/books-aside";
        const std::string dex = at_.stagingFolder + "/classes.dex";
        MoveBooks(at_.packageFolder, aside);
        std::optional<std::string> key;
        bool reused = false;
        observer_.RunWork([&] {
            key = DexCache::KeyOf(at_.toolFolder + "/" + dex_tool::kJar, at_.stagingFolder + "/bin");
            reused = key && dexCache_.WriteKept(*key, dex);
        });
        if (reused) {
            MoveBooks(aside, at_.packageFolder);
            return true;
        }
        if (!RunForOutput(ConvertClassesCommand(at_), dex, "create_dex_fail", [&] { MoveBooks(aside, at_.packageFolder); }))
            return false;
        if (key)
            observer_.RunWork([&] { dexCache_.Keep(*key, dex); });
        return true;
    }

    // The APK builder leaves out names it takes for source files; a book missing a file is no success.
    bool CheckBooksInPackage(const std::string& package)
    {
        std::optional<std::set<std::string>> entries;
        std::vector<std::string> files;
        std::optional<std::vector<std::string>> indexed;
        const std::string bin = at_.stagingFolder + "/bin/";
        observer_.RunWork([&] {
            entries = PackageEntryNames(package);
            files = BookFilesBelow(at_.packageFolder);
            indexed = IndexedBookFilesBelow(BookSourcesOf(at_), at_.stagingFolder + "/bin");
        });
        if (!indexed)
            return Fail(BuildCause::ToolFailed, Text("create_apk_fail") + "\r\n" + Text("cause_book_index_unreadable") +
                                                    BookSourcesOf(at_), {}, BuildStep::Package);
        files.insert(files.end(), indexed->begin(), indexed->end());
        for (const std::string& file : files) {
            const std::string entry = file.substr(bin.size());
            if (!entries || !entries->count(entry)) {
                // A package cut short by a full disk lacks files for that reason alone.
                if (const auto folder = FolderThatFailed())
                    return FailForFolder(folder->first, folder->second, Text("create_apk_fail"));
                return Fail(BuildCause::BookNotPacked, Text("book_file_not_packed") + entry, {}, BuildStep::Package);
            }
        }
        return true;
    }

    bool SignAndCheck()
    {
        const std::string password = state_.Config.GetValue("keystore_password");
        observer_.Progress(Text("signing"));
        if (!Aligned())
            return false;
        // Signed where it lies: its entries are neither copied nor compressed again.
        if (!RunForOutput(SignAllSchemesCommand(at_, password), at_.outputBase + kSignedSuffix, "sign_fail"))
            return false;
        const ToolCommand verify = VerifyPackageCommand(at_);
        const ToolResult verified = RunTool(verify);
        if (!Succeeded(verify, verified))
            return FailTool(Text("verify_fail"), verify, verified);
        return TakeFinalName();
    }

    // The builder writes the package aligned, which zipalign only checks; a builder that does not
    // (an SDK's) has its package aligned into a copy, which then takes the unsigned package's place.
    bool Aligned()
    {
        const std::string& b = at_.outputBase;
        const ToolCommand check = CheckAlignmentCommand(at_);
        const ToolResult checked = RunTool(check);
        if (Succeeded(check, checked))
            return true;
        if (checked.end != ToolEnd::Exited)
            return FailTool(Text("zipalign_fail"), check, checked);
        if (!RunForOutput(AlignPackageCommand(at_), b + kAlignedSuffix, "zipalign_fail"))
            return false;
        MoveFileOver(b + kAlignedSuffix, b + kUnsignedSuffix);
        return true;
    }

    // Only a verified package stands at the package's path; the one an earlier build left stays
    // there until then.
    bool TakeFinalName()
    {
        const std::string signedPackage = at_.outputBase + kSignedSuffix;
        const std::string package = at_.outputBase + kPackageSuffix;
        RemoveFileQuietly(signedPackage + ".idsig");
        if (std::rename(signedPackage.c_str(), package.c_str()) != 0) {
            if (const auto folder = FolderThatFailed())
                return FailForFolder(folder->first, folder->second, Text("sign_fail"));
            return Fail(BuildCause::ReadOnly, Text("sign_fail") + "\r\n" + Text("folder_read_only") + BookFolder());
        }
        observer_.RunWork([&] { DeleteFolder(at_.stagingFolder); });
        outcome_.package = package;
        outcome_.versionCode = std::atoll(Project("versioncode").c_str());
        outcome_.size = FileSize(package);
        KeepBuild(BookFolder(), Project("appid"), package, outcome_.versionCode, KeptBuildLimit(state_.Config));
        if (!iconNote_.empty())
            outcome_.warnings.push_back({WarningKind::SmallIcon, {iconNote_}});
        for (BuildWarning& warning : LeftOutWarnings(state_.Project))
            outcome_.warnings.push_back(std::move(warning));
        return true;
    }

    AppState state_;
    BuildObserver& observer_;
    const BuildDependencies& dependencies_;
    ToolLauncher& launcher_;
    RememberedJavaCheck& javaCheck_;
    DexCache& dexCache_;
    UnsealedTemplateCache& unsealedCache_;
    BuildLocations at_;
    std::string unpackKey_;
    std::optional<std::string> typedPassword_;
    std::unique_ptr<StagingClaim> claim_;
    std::string iconNote_;  // the language key of a note on the chosen icon
    BuildOutcome outcome_;
};
}

BuildSession::BuildSession(BuildObserver& observer, BuildDependencies dependencies, BuildTools* shared)
    : observer_(observer), dependencies_(std::move(dependencies)), own_(shared ? nullptr : std::make_unique<BuildTools>()),
      tools_(shared ? *shared : *own_)
{
}

BuildSession::~BuildSession() = default;

BuildOutcome BuildSession::Build(const AppState& request)
{
    return Pipeline(request, observer_, dependencies_, tools_).Run();
}

void BuildSession::AbortRunning()
{
    EndRunningToolsNow();
    if (runningStagingFolder)
        DeleteFolder(*runningStagingFolder);
}
