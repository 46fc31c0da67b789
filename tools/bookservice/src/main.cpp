#include "BookService.h"
#include "ServiceOptions.h"

#include <csignal>
#include <iostream>
#include <thread>

namespace fs = std::filesystem;

namespace {

int IssueFromCommandLine(const ServiceOptions& options)
{
    try {
        const IssuedProgram issued = IssueProgram(LocationsOf(options), options.issueFields, options.issueOutput);
        std::cout << "sn=" << issued.Reference() << "\nprogram_file=" << issued.programFile.string()
                  << "\nkeystore_password=" << issued.keystorePassword << std::endl;
        return 0;
    } catch (const IssueRefused& refused) {
        std::cerr << "folvane-bookservice: refused: " << refused.shown
                  << (refused.kind == RefusalKind::MissingField ? " is missing or empty"
                      : refused.kind == RefusalKind::BadAppId ? " is not a usable application id"
                                                               : " is not UTF-8 text")
                  << std::endl;
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "folvane-bookservice: " << failure.what() << std::endl;
        return 1;
    }
}

int Serve(const ServiceOptions& options)
{
    const IssuerLocations locations = LocationsOf(options);
    // Scratch folders of a run that was killed are of no use any more.
    std::error_code ignored;
    fs::remove_all(locations.workFolder, ignored);
    const fs::path programFolder = options.dataFolder / "programs";
    fs::create_directories(programFolder);

    // Stop cleanly on SIGINT and SIGTERM: block them here (every server thread inherits the
    // mask) and wait for them on a thread of their own.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    BookService service(locations, programFolder);
    const int port = service.Bind("127.0.0.1", options.port);
    if (port < 0) {
        std::cerr << "folvane-bookservice: cannot listen on 127.0.0.1:" << options.port << std::endl;
        return 1;
    }
    std::cout << "folvane-bookservice: listening on http://127.0.0.1:" << port << "/bookinfo.jsp" << std::endl;
    std::thread stopper([&service, &stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        service.Stop();
    });
    service.Listen();
    // Listen also ends without a signal when the socket fails; wake the stopper then.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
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
    const std::vector<std::string> missing = MissingParts(LocationsOf(options));
    for (const std::string& line : missing)
        std::cerr << "folvane-bookservice: " << line << "\n";
    if (!missing.empty())
        return 1;
    return options.issueAppId ? IssueFromCommandLine(options) : Serve(options);
}
