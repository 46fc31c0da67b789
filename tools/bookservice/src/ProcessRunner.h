#pragma once

#include <chrono>
#include <string>
#include <vector>

// Runs one external program with an argument vector (no shell), waits at most a time limit and
// collects what it writes to standard output and standard error.
struct ProcessRequest {
    std::vector<std::string> argv;                  // argv[0] is the program's path
    std::vector<std::string> environmentAdditions;  // "NAME=value", for this child only
    std::chrono::seconds timeLimit{120};
};

struct ProcessResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;  // -1 when the program did not exit on its own
    std::string output;  // stdout and stderr together, at most the first 64 KiB
};

ProcessResult RunProcess(const ProcessRequest& request);
