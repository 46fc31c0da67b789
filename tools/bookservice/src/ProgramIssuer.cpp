/*
 * Turns a publisher's form fields into a stored program file, and gives an application id its
 * signing key the first time it is issued. Issue checks the fields, takes the id's lock, decides
 * on ownership and quota, and then works in a scratch folder: a template compiled once per digest
 * is renamed for the id, filled with its book data and keystore, and packed. The key goes into the
 * store before the program does, and later issues of the id reuse it. Scratch folder and quota
 * slots are released by destructors, so a refusal or failure at any step cleans up after itself.
 */
#include "ProgramIssuer.h"

#include "AppIdRule.h"
#include "BookInfoClass.h"
#include "NameKey.h"
#include "ProcessRunner.h"
#include "ProgramStore.h"
#include "RandomText.h"
#include "SharedCounts.h"
#include "SigningKey.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPasswordLength = 24;
// IsProgramName adds this to its length limit, so names and their check change together.
constexpr std::size_t kProgramSuffixLength = 12;
constexpr std::chrono::seconds kAssembleLimit{300};
constexpr std::chrono::seconds kPackLimit{120};
constexpr std::chrono::seconds kRenameLimit{120};
// Keeps the JVMs from leaving performance-data files in the system's temporary folder.
const std::string kJavaOptions = "JAVA_TOOL_OPTIONS=-XX:-UsePerfData";
const char* const kKeystoreEntry = "mffvm.keystore";
const char* const kKeyAlias = "jggyn6194";  // as the reader template's assembly names it
const char* const kBookInfoEntry = "bin/BookInfo.class";
// The id the template is compiled for once; the renamer knows its package as the one to rename.
const char* const kPlaceholderId = "template";
// The renamer and the packer are short-lived: the quick compiler alone serves them best.
const char* const kShortRunOption = "-XX:TieredStopAtLevel=1";

// A missing field and an empty one read the same, which lets CheckFields refuse both with one
// test.
std::string Field(const FormFields& fields, const std::string& name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// The class the template is compiled against. Its values are not compile-time constants, so that
// no other class keeps a copy of them: each issue puts its own class in its place.
std::string BookInfoStandIn(const std::string& appId)
{
    const std::string slots = std::to_string(kBookSlots);
    return "package com.marrowfen.mobile.quirel." + appId + ";\n\n"
        "public final class BookInfo {\n"
        "    public static final String APP_NAME = String.valueOf(\"\");\n"
        "    public static final String[] TITLES = new String[" + slots + "];\n"
        "    public static final String[] AUTHORS = new String[" + slots + "];\n"
        "    public static final String[] DATES = new String[" + slots + "];\n\n"
        "    private BookInfo() {\n"
        "    }\n"
        "}\n";
}

// Replaces what the file held. The flush comes before the check because a full disk may show only
// when the buffer is written out; a failed open is caught there too.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw IssueFailed("cannot write " + path.string());
}

// A file that cannot be opened has its fail bit set without end-of-file, and so throws; an empty
// file gives an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
        throw IssueFailed("cannot read " + path.string());
    return bytes;
}

// Any end but exit code 0 becomes IssueFailed, carrying the step, how the run ended and the
// program's output. Without a stop token only the request's time limit cuts a run short.
void Run(const std::string& step, const ProcessRequest& request, std::stop_token stop = {})
{
    const ToolResult result = RunProcess(request, std::move(stop));
    if (result.end != ToolEnd::Exited || result.exitCode != 0)
        throw IssueFailed(step + " failed (" + DescribeFailedRun(result, request.timeLimit) + "): " + result.output);
}

// Removes the scratch folder of one issue whichever way it ends.
class ScratchFolder {
public:
    // The random name lets issues run side by side in one work folder. The parent is closed to
    // other users before the child exists, because keys and keystores are written inside.
    explicit ScratchFolder(const fs::path& parent) : path_(parent / ("issue-" + RandomHex(16)))
    {
        fs::create_directories(parent);
        fs::permissions(parent, fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directory(path_);
    }
    ~ScratchFolder()
    {
        // The error_code overload keeps a failed removal from throwing while another exception may
        // be on its way.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Quota slots an issue holds while it runs: given back unless the issue is done.
class QuotaSlots {
public:
    explicit QuotaSlots(SharedCounts& counts) : counts_(counts) {}
    ~QuotaSlots()
    {
        for (const std::string& key : taken_) {
            try {
                counts_.GiveBack(key);
            } catch (const std::exception&) {
                // The slot stays counted: the quota errs on the safe side.
            }
        }
    }
    QuotaSlots(const QuotaSlots&) = delete;
    QuotaSlots& operator=(const QuotaSlots&) = delete;

    // Takes a slot of limit per window under key, else refuses the issue as kind.
    void Take(const std::string& key, std::int64_t limit, std::chrono::hours window, RefusalKind kind)
    {
        // A positive wait means that no slot is free. The key is noted only after a slot was
        // taken, so a refused Take gives back just the earlier ones: if "new ids" is full, the
        // "issues" slot taken before it is returned.
        if (counts_.Take(key, WindowLimit(limit, window, SharedCounts::Clock::now())).count() > 0)
            throw IssueRefused(kind, "appid", std::to_string(limit));
        taken_.push_back(key);
    }
    // With the list empty the destructor has nothing to give back, and the slots stay used for
    // their window.
    void Keep() { taken_.clear(); }

private:
    SharedCounts& counts_;
    std::vector<std::string> taken_;
};

// The shift divides by 1,048,576 and drops the rest: 1,572,864 bytes read "1 MiB".
std::string MebibytesText(std::int64_t bytes)
{
    return std::to_string(bytes >> 20) + " MiB";
}

}

// The first problem found is the one reported: a missing appid before a missing appname, then the
// id's own rule, then the book fields.
void CheckFields(const FormFields& fields)
{
    for (const char* required : {"appid", "appname"}) {
        if (Field(fields, required).empty())
            throw IssueRefused(RefusalKind::MissingField, required, required);
    }
    if (const std::optional<AppIdProblem> problem = AppIdProblemOf(Field(fields, "appid")))
        throw IssueRefused(RefusalKind::BadAppId, "appid", Field(fields, "appid"), problem);
    CheckBookInfoFields(fields);
}

ProgramIssuer::ProgramIssuer(IssuerLocations locations, ProgramStore& store, const fs::path& compiledFolder,
                             const ProgramRetention& retention, const PublisherQuotas& quotas, std::size_t keysKeptReady)
    : locations_(std::move(locations)), store_(store), counts_(std::make_unique<SharedCounts>(store.SharedDatabase())),
      retention_(retention), quotas_(quotas), compiled_(compiledFolder), keys_(keysKeptReady)
{
}

// Defined here, where SharedCounts is a complete type, as the unique_ptr holding it needs in order
// to delete it.
ProgramIssuer::~ProgramIssuer() = default;

// A fixed set of locks serves all ids. Equal texts get the same lock; different ones may share it
// by chance and then merely wait for each other.
std::mutex& ProgramIssuer::LockOf(const std::string& appId)
{
    return appLocks_[std::hash<std::string>()(appId) % appLocks_.size()];
}

// The Android jar and the compiler count along with the sources, since the compiled classes depend
// on them as well.
std::string ProgramIssuer::TemplateDigest() const
{
    return SourcesDigest(locations_.templateSources, {locations_.androidJar, locations_.jdkBin / "javac"});
}

void ProgramIssuer::CompileTemplate(const fs::path& scratch, const fs::path& compiled, std::stop_token stop)
{
    const fs::path standIn = scratch / "BookInfo.java";
    WriteFile(standIn, BookInfoStandIn(kPlaceholderId));
    Run("assembling the reader template",
        {{(locations_.templateSources / "assemble-template.sh").string(), kPlaceholderId, standIn.string(),
          locations_.androidJar.string(), compiled.string()},
         {"JAVAC=" + (locations_.jdkBin / "javac").string(), "JAR=" + (locations_.jdkBin / "jar").string(), kJavaOptions},
         kAssembleLimit},
        std::move(stop));
    fs::remove(compiled / kBookInfoEntry);
}

// Uses the same digest as Issue, so that an issue finds the template compiled. There is no id yet,
// hence the empty second step.
void ProgramIssuer::CompileAhead(std::stop_token stop)
{
    try {
        ScratchFolder scratch(locations_.workFolder);
        compiled_.Use(
            TemplateDigest(), [&](const fs::path& compiled) { CompileTemplate(scratch.Path(), compiled, stop); },
            [](const fs::path&) {});
    } catch (const std::exception&) {
        // The first issue compiles again and reports what fails.
    }
}

// Fills templateFolder with the template renamed for appId, and returns a key only if makeKey is
// set. The key is set inside the rename step, so it has its value once Use has run that step.
std::optional<AppKey> ProgramIssuer::MakeTemplate(const std::string& appId, const std::string& digest, bool makeKey,
                                                  const fs::path& scratch, const fs::path& templateFolder)
{
    std::optional<AppKey> key;
    const auto compile = [&](const fs::path& compiled) { CompileTemplate(scratch, compiled); };
    const auto rename = [&](const fs::path& compiled) {
        ProcessRequest renamer{{(locations_.jdkBin / "java").string(), kShortRunOption, "-jar", locations_.renamerJar.string(),
                                compiled.string(), appId, templateFolder.string()},
                               {kJavaOptions},
                               kRenameLimit};
        // The new key goes into the same run, to become the keystore the program file carries.
        // Passwords travel in the environment, never on a command line others can read.
        const fs::path newKey = scratch / "key.p12";
        const fs::path keystore = scratch / "key.jks";
        const std::string password = makeKey ? RandomAlphanumeric(kPasswordLength) : std::string();
        if (makeKey) {
            try {
                // Failures in making the key leave as IssueFailed, the type the other steps here
                // throw.
                WriteFile(newKey, keys_.NewKeyPkcs12(appId, kKeyAlias, password));
            } catch (const std::runtime_error& failure) {
                throw IssueFailed(failure.what());
            }
            // The two extra arguments name the new key to read and the keystore to write; without
            // them the renamer gets only the template, the id and the target folder.
            renamer.argv.insert(renamer.argv.end(), {newKey.string(), keystore.string()});
            renamer.environmentAdditions.push_back("FOLVANE_KEYSTORE_PASSWORD=" + password);
        }
        Run("renaming the reader template", renamer);
        // Read only after the run, which writes the keystore, and paired with the password that
        // opens it.
        if (makeKey)
            key = AppKey{ReadFile(keystore), password};
    };
    compiled_.Use(digest, compile, rename);
    return key;
}

IssuedProgram ProgramIssuer::Issue(const IssueRequest& request)
{
    const FormFields& fields = request.fields;
    CheckFields(fields);
    IssuedProgram issued;
    issued.appId = Field(fields, "appid");
    // Built before the lock and the quota, so that a failure here holds up nobody and uses no
    // slot.
    const std::string bookInfo = BookInfoClass(issued.appId, fields);
    // Another's id and an id the operator kept are refused alike.
    const auto refuseUnlessOwned = [&](const StoredApp& app) {
        // An operator who names no owner may issue any app, and one who names an owner only that
        // owner's. A publisher needs a name that matches: an empty one is refused even where the
        // app's owner is empty too.
        const bool allowed = request.byOperator ? request.owner.empty() || app.owner == request.owner
                                                : !request.owner.empty() && app.owner == request.owner;
        if (!allowed)
            throw IssueRefused(RefusalKind::NotYours, "appid", issued.appId);
    };

    // Ids that fold alike take turns, so that only one of them can get a key.
    std::lock_guard appLock(LockOf(NameKey(issued.appId)));
    // Comes before the lookups because their answers decide whether a new key is made. It is
    // repeated before the key and the program are stored, as the runs in between can take minutes.
    store_.CheckIntact();
    std::optional<StoredApp> app = store_.FindApp(issued.appId);
    // Only an id unknown in all three lookups goes on to get a key. One that was issued but has no
    // stored app stops with KeyMissing, since a second key would sign its programs differently
    // from the first.
    if (app)
        refuseUnlessOwned(*app);
    else if (store_.WasSimilarIdIssued(issued.appId))
        throw IssueRefused(RefusalKind::SimilarId, "appid", issued.appId);
    else if (store_.WasIssued(issued.appId))
        throw KeyMissing(issued.appId);
    QuotaSlots quota(*counts_);
    // Operators are exempt from quotas. Usage equal to the disk quota is already refused, and the
    // daily slot for new ids is taken only when the id has no key yet.
    if (!request.byOperator) {
        quota.Take("issues " + request.owner, quotas_.issuesPerHour, std::chrono::hours(1), RefusalKind::IssueQuota);
        if (store_.DiskUsedBy(request.owner) >= quotas_.diskBytes)
            throw IssueRefused(RefusalKind::DiskQuota, "appid", MebibytesText(quotas_.diskBytes));
        if (!app)
            quota.Take("new ids " + request.owner, quotas_.newIdsPerDay, std::chrono::hours(24), RefusalKind::NewIdQuota);
    }
    ScratchFolder scratch(locations_.workFolder);
    const fs::path templateFolder = scratch.Path() / "template";
    issued.keyIssuedBefore = app.has_value();
    const std::optional<AppKey> newKey = MakeTemplate(issued.appId, TemplateDigest(), !app, scratch.Path(), templateFolder);
    if (!app) {
        store_.CheckIntact();
        try {
            // The app comes back as the store holds it, which may be with another instance's key.
            // Equal passwords show that the key made here was kept; different ones mean the id had
            // its key before this issue.
            app = store_.KeepKey(issued.appId, *newKey, request.owner);
        } catch (const SimilarIdTaken&) {
            throw IssueRefused(RefusalKind::SimilarId, "appid", issued.appId);  // another instance was first
        }
        refuseUnlessOwned(*app);  // another instance was first
        issued.keyIssuedBefore = app->key.password != newKey->password;
    }
    WriteFile(templateFolder / kBookInfoEntry, bookInfo);
    // Taken from the stored app and not from the scratch folder, so that the program carries the
    // kept key even when another instance's won.
    WriteFile(templateFolder / kKeystoreEntry, app->key.keystore);
    issued.keystorePassword = app->key.password;

    // The random suffix gives repeated issues of one id separate names.
    issued.programName = issued.appId + "_" + RandomHex(kProgramSuffixLength);
    const fs::path programFile = scratch.Path() / "program.fvm";
    Run("sealing the program file",
        {{(locations_.jdkBin / "java").string(), kShortRunOption, "-classpath", locations_.packerJar.string(), "com.marrowfen.tool.Packer",
          templateFolder.string(), issued.appId, programFile.string()},
         {kJavaOptions},
         kPackLimit});
    store_.CheckIntact();
    store_.AddProgram({issued.programName, issued.appId, Field(fields, "appname"), ReadFile(programFile),
                       std::chrono::system_clock::now()});
    store_.Prune(retention_);
    // Comes last, so that a failure in packing, storing or pruning still gives the slots back.
    quota.Keep();
    return issued;
}

// Writes the stored keystore to a scratch folder and has keytool convert it. The key's own
// password opens both store and entry, and exportPassword protects both in the result. The bytes
// are read before the folder is removed on return.
std::string ProgramIssuer::Pkcs12Of(const AppKey& key, const std::string& exportPassword)
{
    ScratchFolder scratch(locations_.workFolder);
    const fs::path keystore = scratch.Path() / "key.jks";
    const fs::path exported = scratch.Path() / "key.p12";
    WriteFile(keystore, key.keystore);
    // Passwords travel in the environment, never on a command line others can read.
    Run("exporting the key",
        {{(locations_.jdkBin / "keytool").string(), "-importkeystore", "-noprompt", "-srckeystore", keystore.string(),
          "-srcstoretype", "JKS", "-srcstorepass:env", "SOURCE_PASSWORD", "-srcalias", kKeyAlias, "-srckeypass:env",
          "SOURCE_PASSWORD", "-destkeystore", exported.string(), "-deststoretype", "PKCS12", "-deststorepass:env",
          "EXPORT_PASSWORD", "-destkeypass:env", "EXPORT_PASSWORD"},
         {"SOURCE_PASSWORD=" + key.password, "EXPORT_PASSWORD=" + exportPassword, kJavaOptions},
         kPackLimit});
    return ReadFile(exported);
}

// Checks the form only, not that such a program exists. The limit is the longest id, one
// underscore and the suffix. "book_0123456789ab" passes, while "book.fvm" fails at its dot; a
// slash fails likewise, so a name cannot hold a path.
bool IsProgramName(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxAppIdLength + 1 + kProgramSuffixLength
        && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
           });
}
