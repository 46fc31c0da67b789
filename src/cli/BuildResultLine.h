#pragma once

#include <string>
#include <vector>

// How the build of one project ended, for scripts.
struct ProjectOutcome {
    std::string project;      // the project file as given
    std::string package;      // the finished package; empty when none was built
    long long versionCode = 0;
    long long size = 0;       // bytes
    double seconds = 0;
    std::string error;        // the message the window would have shown; empty on success
    std::string cause;        // why it failed, for scripts ("disk_full", "killed", ...); empty on success
    std::vector<std::string> warnings;  // on success: what the package works without (markup of the language tables)
};

// One line of JSON without its line break: {"project", "ok": true, "package", "versionCode",
// "size", "warnings", "seconds"} or {"project", "ok": false, "error", "cause", "seconds"}. Bytes that are not UTF-8
// become U+FFFD, so that every line parses.
std::string JsonResultLine(const ProjectOutcome& outcome);
