#pragma once

#include "toolrun/ToolCommand.h"

#include "apkbuild/BuildWarning.h"

#include <optional>
#include <string>
#include <vector>

// Why a build made no package: one closed set, so that each front end can act on it without
// reading any text.
enum class BuildCause {
    None,           // the package was made and verified
    Refused,        // the project or the configuration is not ready (no id, no book, no program file, ...)
    Cancelled,      // the user cancelled, or the program is ending
    NoPassword,     // no keystore password, and nobody typed one
    WrongPassword,  // the keystore does not open with the password
    NotAJdk,        // the JDK folder's java does not answer
    ToolMissing,    // a tool's program could not be started
    DiskFull,       // a folder the build writes to is full (named in the message)
    ReadOnly,       // a folder the build writes to cannot be written (named in the message)
    OutOfMemory,    // a Java tool ran out of memory
    ToolKilled,     // a tool or the tool JVM was ended by a signal not of our making
    BookRefused,    // a chosen book is missing, no regular file, or not a book (named)
    ImageRefused,   // a chosen picture is missing or no picture a phone can show (field and file named)
    BookNotPacked,  // the package lacks a file of a book (named)
    BookChanged,    // a book changed while the build took its files from it (named)
    ToolFailed,     // a tool failed by its own account; its words say why
};

// The stable name of a cause for scripts ("disk_full", ...); "" for None.
const char* BuildCauseName(BuildCause cause);

// What one build made, or why it made nothing. The message is in the interface language; both
// front ends show it as it stands, the window in its boxes and page, the command line in its lines.
struct BuildOutcome {
    BuildCause cause = BuildCause::None;
    std::optional<BuildStep> step;  // the step that failed, when a tool's step did
    std::string message;            // plain text, lines broken by "\r\n"; empty on success and when cancelled
    std::string toolWords;          // the failed tool's own output, for the details

    std::string package;            // the verified package at its final path
    long long versionCode = 0;
    long long size = 0;
    // What makes the app other than the page says (a book's encoding, the sealed book details, a
    // book left out, a small icon); found also when the build fails after finding them.
    std::vector<BuildWarning> warnings;

    bool Succeeded() const { return cause == BuildCause::None; }
};
