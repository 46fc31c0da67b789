#pragma once

#include <functional>
#include <string>
#include <vector>

// What one project of a command-line batch printed about itself.
struct ProjectLine {
    std::string json;  // its JSON result line
    std::string made;  // the file it made (package or program file); empty when it failed
    bool failed = false;
};

// Runs the batch's projects one after the other, each printing its JSON line or, without --json,
// the file it made: the exit code is 1 when any failed, and a TERM, INT or HUP ends the batch
// with 128 + the signal's number after the project it interrupted.
int RunProjectBatch(const std::vector<std::string>& projects, bool json,
                    const std::function<ProjectLine(const std::string& project)>& run);
