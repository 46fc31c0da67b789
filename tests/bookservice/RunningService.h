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
    // The resident memory of the process in KiB, from /proc.
    long ResidentKiB() const;
    httplib::Client Client() const;
    // The exit code after SIGTERM; -1 when it did not end by itself.
    int Stop();

private:
    int pid_ = -1;
    int port_ = 0;
};
