#include "AccessLog.h"
#include "AccountStore.h"
#include "BookService.h"
#include "OperatorCommands.h"
#include "ProgramStore.h"
#include "RandomText.h"
#include "ServiceOptions.h"
#include "StoreRecord.h"

#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Why an id cannot be built, for the operator, in the order of AppIdProblem.
const char* AppIdProblemText(AppIdProblem problem)
{
    static const char* const kTexts[kAppIdProblemCount] = {
        "it is empty", "it is longer than 64 characters", "only ASCII letters, digits and _ may be used",
        "it starts with a digit", "the APK builder drops package folders starting with _", "it is a Java keyword or literal",
        "the APK builder drops folders of this name (CVS, SCCS)"};
    return kTexts[static_cast<std::size_t>(problem)];
}

// Enough for a burst of new ids from the sign-up of a few publishers; each takes a second to make.
constexpr std::size_t kSigningKeysKeptReady = 2;

// The store the options name: PostgreSQL, or SQLite in the data folder; with the ledger of
// issued ids in the data folder either way. Unless accepting it as it is, a store that does not
// match the data folder's record of it is refused before anything is made in it; the first
// start records the store it made or found.
ProgramStore OpenStore(const ServiceOptions& options, const StoreRecord& record, bool accepting)
{
    const fs::path ledger = options.dataFolder / "issued-ids.txt";
    KeySealer sealer = LoadKeySealer(options.keyFile);
    const fs::path file = options.dataFolder / "bookservice.sqlite";
    const std::string where = options.database.empty() ? file.string() : "in PostgreSQL (" + options.database + ")";
    if (!accepting && options.database.empty() && record.Recorded() && !fs::exists(file))
        throw StoreNotRecorded(RestoreAdvice(record, where, "no store at all"));
    std::shared_ptr<Database> database = options.database.empty() ? OpenSqliteDatabase(file) : OpenPostgresDatabase(options.database);
    if (!accepting)
        record.Check(*database, where);
    ProgramStore store(std::move(database), ledger, std::move(sealer));
    if (accepting || !record.Recorded())
        record.Record(store.Identity());
    return store;
}

// What follows the refused text in the operator's message.
std::string RefusalText(const IssueRefused& refused)
{
    if (refused.appIdProblem)
        return " is not a usable application id: " + std::string(AppIdProblemText(*refused.appIdProblem));
    switch (refused.kind) {
    case RefusalKind::MissingField: return " is missing or empty";
    case RefusalKind::NotUtf8: return " is not UTF-8 text";
    case RefusalKind::TooLong: return " is too long";
    case RefusalKind::NotYours: return " belongs to another publisher";
    case RefusalKind::SimilarId: return " differs from an id issued before only in case or character width";
    case RefusalKind::NewIdQuota: return " new ids a day are the owner's quota";
    case RefusalKind::IssueQuota: return " issues an hour are the owner's quota";
    case RefusalKind::DiskQuota: return " is the owner's disk quota, and it is full";
    case RefusalKind::BadAppId: break;
    }
    return " is not a usable application id";
}

int IssueFromCommandLine(const ServiceOptions& options, ProgramStore& store, AccountStore& accounts, ProgramIssuer& issuer)
{
    if (!options.owner.empty() && !accounts.PasswordHashOf(options.owner)) {
        std::cerr << "folvane-bookservice: there is no publisher called " << options.owner << std::endl;
        return 2;
    }
    try {
        const IssuedProgram issued = issuer.Issue({options.owner, true, options.issueFields});
        const fs::path programFile = options.output / (issued.programName + ".fvm");
        fs::create_directories(options.output);
        std::ofstream(programFile, std::ios::binary) << store.ProgramFile(issued.programName).value_or("");
        std::cout << "sn=" << issued.Reference() << "\nprogram_file=" << programFile.string()
                  << "\nkeystore_password=" << issued.keystorePassword << std::endl;
        return 0;
    } catch (const IssueRefused& refused) {
        std::cerr << "folvane-bookservice: refused: " << refused.shown << RefusalText(refused) << std::endl;
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "folvane-bookservice: " << failure.what() << std::endl;
        return 1;
    }
}

// SIGINT and SIGTERM, which stop a serving service cleanly: blocked in every thread and awaited by
// the serving one. A thread inherits the mask of the thread that starts it, so they are blocked
// before any thread starts (the issuer's key maker among them): a thread that left them open
// would die of them and take the service with it.
sigset_t BlockStopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return stopSignals;
}

int Serve(const ServiceOptions& options, ProgramIssuer& issuer, ProgramStore& store, AccountStore& accounts,
          const sigset_t& stopSignals)
{
    std::vector<std::string> hostNames = LoopbackHostNames();
    hostNames.insert(hostNames.end(), options.hostNames.begin(), options.hostNames.end());
    std::optional<AccessLog> accessLog;
    if (!options.accessLog.empty())
        accessLog.emplace(options.accessLog);
    AccessLogger logger;
    if (accessLog)
        logger = [&accessLog](const AccessRecord& record) { accessLog->Write(record); };
    BookService service(issuer, store, accounts, HostRule(hostNames), options.limits, options.access, logger);
    const int port = service.Start(options.address, options.port);
    if (port < 0) {
        std::cerr << "folvane-bookservice: cannot listen on " << options.address << ":" << options.port << std::endl;
        return 1;
    }
    const bool ipv6 = options.address.find(':') != std::string::npos;
    std::cout << "folvane-bookservice: listening on http://" << (ipv6 ? "[" + options.address + "]" : options.address) << ":"
              << port << "/bookinfo.jsp" << std::endl;
    std::jthread compileAhead([&issuer](std::stop_token stop) { issuer.CompileAhead(std::move(stop)); });
    int signal = 0;
    sigwait(&stopSignals, &signal);
    compileAhead.request_stop();
    service.Stop();
    return 0;
}

}

int main(int argc, char** argv)
{
    ServiceOptions options;
    try {
        options = ParseServiceOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& bad) {
        std::cerr << "folvane-bookservice: " << bad.what() << "\n" << kServiceUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kServiceUsage;
        return 0;
    }
    using Command = ServiceOptions::Command;
    if (options.command == Command::NewServiceKey) {
        try {
            WriteNewServiceKey(options.output);
        } catch (const std::exception& failure) {
            std::cerr << "folvane-bookservice: " << failure.what() << std::endl;
            return 1;
        }
        std::cout << "new service key in " << options.output.string() << ": keep a copy apart from the store's backups" << std::endl;
        return 0;
    }
    const bool issuing = options.command == Command::Serve || options.command == Command::Issue;
    const IssuerLocations locations = LocationsOf(options);
    const std::vector<std::string> missing = issuing ? MissingParts(locations) : std::vector<std::string>();
    for (const std::string& line : missing)
        std::cerr << "folvane-bookservice: " << line << "\n";
    if (!missing.empty())
        return 1;
    std::optional<sigset_t> stopSignals;
    if (options.command == Command::Serve)
        stopSignals = BlockStopSignals();
    try {
        // The folder holds every application's signing key.
        fs::create_directories(options.dataFolder);
        fs::permissions(options.dataFolder, fs::perms::owner_all, fs::perm_options::replace);
        // Scratch folders of a service that was killed are of no use any more. A command-line
        // issue may run beside a service on the same folder: it keeps to a folder of its own.
        std::error_code ignored;
        if (options.command == Command::Serve)
            fs::remove_all(locations.workFolder, ignored);
        const StoreRecord record(options.dataFolder / "store-identity");
        ProgramStore store = OpenStore(options, record, options.command == Command::AcceptStore);
        if (options.command == Command::AcceptStore) {
            std::cout << "the store is now this service's own (" << store.Identity() << ", recorded in " << record.File().string()
                      << "); ids in issued-ids.txt still never get a new key" << std::endl;
            return 0;
        }
        AccountStore accounts(store.SharedDatabase());
        if (!issuing)
            return RunOperatorCommand(options, store, accounts);
        ProgramIssuer issuer(locations, store,
                             locations.workFolder / (options.command == Command::Issue ? "templates-" + RandomHex(12) : "templates"),
                             options.retention, options.quotas, options.command == Command::Issue ? 0 : kSigningKeysKeptReady);
        return options.command == Command::Issue ? IssueFromCommandLine(options, store, accounts, issuer)
                                                 : Serve(options, issuer, store, accounts, *stopSignals);
    } catch (const std::exception& failure) {
        std::cerr << "folvane-bookservice: " << failure.what() << std::endl;
        return 1;
    }
}
