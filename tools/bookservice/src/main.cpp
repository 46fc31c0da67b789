#include "AccessLog.h"
#include "AccountStore.h"
#include "BookService.h"
#include "OperatorCommands.h"
#include "ProgramStore.h"
#include "RandomText.h"
#include "ServiceOptions.h"
#include "TemplateCache.h"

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

// Templates kept ready for re-issues, at most (each a few hundred KiB).
constexpr std::size_t kCachedTemplates = 64;
// Enough for a burst of new ids from the sign-up of a few publishers; each takes a second to make.
constexpr std::size_t kSigningKeysKeptReady = 2;

// The store the options name: PostgreSQL, or SQLite in the data folder; with the ledger of
// issued ids in the data folder either way.
ProgramStore OpenStore(const ServiceOptions& options)
{
    const fs::path ledger = options.dataFolder / "issued-ids.txt";
    KeySealer sealer = LoadKeySealer(options.keyFile);
    if (!options.database.empty())
        return ProgramStore(OpenPostgresDatabase(options.database), ledger, std::move(sealer));
    return ProgramStore(OpenSqliteDatabase(options.dataFolder / "bookservice.sqlite"), ledger, std::move(sealer));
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
        std::cerr << "folvane-bookservice: refused: " << refused.shown
                  << (refused.kind == RefusalKind::MissingField ? " is missing or empty"
                      : refused.appIdProblem ? " is not a usable application id: " + std::string(AppIdProblemText(*refused.appIdProblem))
                      : refused.kind == RefusalKind::NotUtf8  ? " is not UTF-8 text"
                      : refused.kind == RefusalKind::NotYours ? " belongs to another publisher"
                                                              : " is too long")
                  << std::endl;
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
        ProgramStore store = OpenStore(options);
        AccountStore accounts(store.SharedDatabase());
        if (!issuing)
            return RunOperatorCommand(options, store, accounts);
        TemplateCache templates(locations.workFolder / (options.command == Command::Issue ? "templates-" + RandomHex(12) : "templates"),
                                kCachedTemplates);
        ProgramIssuer issuer(locations, store, templates, options.retention,
                             options.command == Command::Issue ? 0 : kSigningKeysKeptReady);
        return options.command == Command::Issue ? IssueFromCommandLine(options, store, accounts, issuer)
                                                 : Serve(options, issuer, store, accounts, *stopSignals);
    } catch (const std::exception& failure) {
        std::cerr << "folvane-bookservice: " << failure.what() << std::endl;
        return 1;
    }
}
