#pragma once

#include <string>
#include <vector>

// A warning as the command line reports it: its kind and arguments as the build found them, and
// its line in the interface language.
struct ReportedWarning {
    std::string kind;                    // "book_encoding", ...
    std::vector<std::string> arguments;  // in the kind's order (see BuildWarning.h)
    std::string message;
};

// How the build of one project ended, for scripts.
struct ProjectOutcome {
    std::string project;      // the project file as given
    std::string package;      // the finished package; empty when none was built
    long long versionCode = 0;
    long long size = 0;       // bytes
    double seconds = 0;
    std::string error;        // the message the window would have shown; empty on success
    std::string cause;        // why it failed, for scripts ("disk_full", "killed", ...); empty on success
    std::vector<ReportedWarning> warnings;  // what makes the app other than the project says
};

// One line of JSON without its line break: {"project", "ok": true, "package", "versionCode",
// "size", "warnings", "seconds"} or {"project", "ok": false, "error", "cause", "warnings", "seconds"};
// each warning is {"kind", "arguments", "message"}. Bytes that are not UTF-8 become U+FFFD, so
// that every line parses.
std::string JsonResultLine(const ProjectOutcome& outcome);

// How the request of one project's program file ended, for scripts.
struct RequestOutcome {
    std::string project;       // the project file as given
    std::string reference;     // the program-file reference (sn) the project now holds
    std::string programFile;   // where the program file was saved
    bool newKey = false;       // the service made the application's key at this issue
    std::string passwordKey;   // the config.ini key the new key's password was kept under; empty: none kept
    double seconds = 0;
    std::string error;         // the service's own words, or ours; empty on success
    std::string cause;         // "sign_in_refused", "refused", "unreachable", ...; empty on success
};

// {"project", "ok": true, "sn", "programFile", "newKey", "passwordKept", "seconds"} or
// {"project", "ok": false, "error", "cause", "seconds"}, as one line.
std::string JsonRequestLine(const RequestOutcome& outcome);
