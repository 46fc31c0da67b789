#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The real folvane-bookservice, started on a free port of 127.0.0.1 with its own data folder
// and stopped with SIGTERM at the end.
class RunningService {
public:
    explicit RunningService(const std::filesystem::path& dataFolder, const std::vector<std::string>& moreArguments = {});
    ~RunningService();
    RunningService(const RunningService&) = delete;
    RunningService& operator=(const RunningService&) = delete;

    int Port() const { return port_; }
    // Makes a publisher account with the operator's command; its password.
    std::string AddPublisher(const std::string& publisher);
    // Makes a publisher account and signs it in through login.jsp; the Cookie header value of
    // the session.
    std::string SignIn(const std::string& publisher);
    // A client sending cookie (from SignIn) with every request.
    httplib::Client ClientAs(const std::string& cookie) const;
    // The resident memory of the process in KiB, from /proc.
    long ResidentKiB() const;
    httplib::Client Client() const;
    // The exit code after SIGTERM; -1 when it did not end by itself.
    int Stop();

private:
    std::vector<std::string> storeArguments_;  // --data and --database, for the operator's commands
    int pid_ = -1;
    int port_ = 0;
};
