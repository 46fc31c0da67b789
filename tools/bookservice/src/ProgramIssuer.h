#pragma once

#include "AppIdRule.h"
#include "CompiledTemplate.h"
#include "SigningKey.h"

#include <array>
#include <cstdint>
#include <chrono>
#include <compare>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>

// Where the service finds the tools and parts it issues program files with.
struct IssuerLocations {
    std::filesystem::path workFolder;       // private scratch space, below the data folder
    std::filesystem::path androidJar;       // <application folder>/antools/lib/android.jar
    std::filesystem::path packerJar;        // the packer of the unpack tool
    std::filesystem::path renamerJar;       // gives the compiled template an application id's package
    std::filesystem::path templateSources;  // the reader app's sources and assemble-template.sh
    std::filesystem::path jdkBin;           // java, javac, jar and keytool
};

// The project's fields as the book service's form posts them: appid, appname, bookname1..10,
// author1..10, pubdate1..10 (first value of each name).
using FormFields = std::map<std::string, std::string>;

// Who asks for an issue: a signed-in publisher, or the operator on the command line, who may
// issue any id and gives new ones to owner ("" keeps them the operator's own).
struct IssueRequest {
    std::string owner;
    bool byOperator = false;
    FormFields fields;

    auto operator<=>(const IssueRequest&) const = default;
};

struct IssuedProgram {
    std::string appId;
    std::string programName;       // the program file is programName + ".fvm"
    std::string keystorePassword;  // the application's, the same at every issue
    bool keyIssuedBefore = false;  // an earlier issue made the key

    // The program-file reference the desktop program keeps as its project key sn.
    std::string Reference() const { return appId + "/" + programName; }
};

// The request cannot be served as it stands: field names the offending form field, shown what
// the user is told about it (the field's name, or the refused application id itself).
// The quota kinds say what was reached; shown is the operator's limit.
enum class RefusalKind { MissingField, BadAppId, NotUtf8, TooLong, NotYours, SimilarId, NewIdQuota, IssueQuota, DiskQuota };
class IssueRefused : public std::runtime_error {
public:
    IssueRefused(RefusalKind kind, const std::string& field, std::string shown, std::optional<AppIdProblem> appIdProblem = std::nullopt)
        : std::runtime_error("refused field " + field), kind(kind), shown(std::move(shown)), appIdProblem(appIdProblem) {}
    RefusalKind kind;
    std::string shown;
    std::optional<AppIdProblem> appIdProblem;  // why, for BadAppId
};

// A tool of the service failed; what holds the tool's own report.
class IssueFailed : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The id had a key once and the store has lost it: a new key would orphan every installed copy
// of the app, so nothing is issued until the operator restores the store.
class KeyMissing : public std::runtime_error {
public:
    explicit KeyMissing(const std::string& appId)
        : std::runtime_error("the key of " + appId + " was issued before and is missing from the store") {}
};

inline constexpr int kBookSlots = 10;

// Throws IssueRefused unless the fields make an issue: required fields present, a usable
// application id, every text valid UTF-8 and not too long.
void CheckFields(const FormFields& fields);

// What one publisher's issues may take; the operator's own issues are not limited.
struct PublisherQuotas {
    std::int64_t newIdsPerDay = 10;
    std::int64_t issuesPerHour = 60;
    std::int64_t diskBytes = std::int64_t(512) << 20;
};

class ProgramStore;
class SharedCounts;
struct ProgramRetention;
struct AppKey;

// Issues program files: the reader template compiled once, its classes renamed into the
// application id's package in the issue's scratch folder (removed with it, so that an issue adds
// nothing to the disk but its program file and, for a new id, its key), its BookInfo class
// written from the fields, the application's own key (made at its first issue, then the stored
// one), sealed with the packer and kept in the store.
// Safe to call from several threads; issues for one id run one at a time.
class ProgramIssuer {
public:
    // keysKeptReady: signing keys made ahead for new ids (none for a single issue).
    // compiledFolder: the compiled template's own folder, cleared at the start and removed at the end.
    ProgramIssuer(IssuerLocations locations, ProgramStore& store, const std::filesystem::path& compiledFolder,
                  const ProgramRetention& retention, const PublisherQuotas& quotas, std::size_t keysKeptReady);
    ~ProgramIssuer();

    // Throws IssueRefused, IssueFailed, KeyMissing, StoreUnavailable or DatabaseError. A
    // publisher's issue is refused once one of the quotas is reached.
    IssuedProgram Issue(const IssueRequest& request);

    // Compiles the template unless it is compiled already, so that the first issue after a start
    // waits for no compiler. A failure is left for that issue to meet and report; stop ends the
    // compile at once.
    void CompileAhead(std::stop_token stop);

    // An application's signing key as a PKCS#12 file under its own password (for Google Play
    // App Signing's "use my own key"); the key keeps its alias. Throws IssueFailed.
    std::string Pkcs12Of(const AppKey& key, const std::string& exportPassword);

private:
    std::mutex& LockOf(const std::string& appId);
    std::string TemplateDigest() const;
    void CompileTemplate(const std::filesystem::path& scratch, const std::filesystem::path& compiled, std::stop_token stop = {});
    // Writes appId's template, renamed from the one compiled from the sources of digest, into
    // templateFolder; with makeKey, also a new key, which it returns.
    std::optional<AppKey> MakeTemplate(const std::string& appId, const std::string& digest, bool makeKey,
                                       const std::filesystem::path& scratch, const std::filesystem::path& templateFolder);

    IssuerLocations locations_;
    ProgramStore& store_;
    std::unique_ptr<SharedCounts> counts_;
    const ProgramRetention& retention_;
    PublisherQuotas quotas_;
    CompiledTemplate compiled_;
    SigningKeyPool keys_;
    std::array<std::mutex, 32> appLocks_;
};

// A program-file name as the service makes them: letters, digits and underscores only.
bool IsProgramName(const std::string& name);
