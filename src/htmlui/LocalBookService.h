#pragma once

#include <optional>
#include <string>
#include <vector>

// The reference book service that scripts/install.sh installs with the program, and how it starts
// for the address the installed pages name when that address is this computer's.
struct LocalServiceLaunch {
    std::string host;                     // as the link names it: 127.0.0.1, localhost or [::1]
    int port = 0;
    std::string program;                  // the installed service
    std::vector<std::string> arguments;   // serve the link's port, with sign-up open to this computer
    std::string systemdUnit;              // set when install.sh gave the service a systemd user unit

    // What a user types in a terminal to start the service.
    std::string CommandText() const;
};

// The installed service's executable in the application folder `appDir`.
inline constexpr const char* kLocalServiceProgram = "bookservice/folvane-bookservice";

// How the service for `link` starts: only when `link` has the address (host and port) of a link in
// the installed pages, that address is a loopback one, and the copy in `appDir` has the service.
std::optional<LocalServiceLaunch> LocalServiceLaunchFor(const std::string& appDir, const std::string& link);

// Starts the local book service on demand; the window has one, the command line and tests need none.
class BookServiceStarter {
public:
    virtual ~BookServiceStarter() = default;
    // Makes sure the service at `link` answers, starting the installed local one when nothing
    // answers. Empty when it answers or there is nothing to start; else why it did not start.
    virtual std::string EnsureAnswers(const std::string& link) = 0;
};
