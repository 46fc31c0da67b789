#pragma once

#include "toolrun/ToolResult.h"

#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

// Runs one external program with an argument vector (no shell), in a process group of its own,
// waits at most a time limit and keeps the tail of what it writes. How it ended is the desktop
// build's own typed result: a program past its time limit is ended and counts as cancelled.
struct ProcessRequest {
    std::vector<std::string> argv;                  // argv[0] is the program's path
    std::vector<std::string> environmentAdditions;  // "NAME=value", for this child only
    std::chrono::seconds timeLimit{120};
};

// A stop asked for ends the run as a time-out does.
ToolResult RunProcess(const ProcessRequest& request, std::stop_token stop = {});

// How a run that did not exit with 0 ended, in words for the service's log ("exit code 3",
// "killed by signal 9", "could not start: No such file or directory", "no result within 120 s").
std::string DescribeFailedRun(const ToolResult& result, std::chrono::seconds timeLimit);
