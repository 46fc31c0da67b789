#pragma once

#include "apkbuild/BuildOutcome.h"
#include "toolrun/ToolResult.h"

#include <optional>
#include <string>
#include <vector>

// Why a tool run failed, as a cause of the closed set and the language keys that say it to the user.
struct FailureCause {
    BuildCause cause = BuildCause::ToolFailed;
    std::vector<std::string> keys;  // empty: only the tool's own words can tell
    std::string named;              // the file the cause concerns, said after the keys' text
};

// The cause that how the run ended tells (not started, a signal, the tool JVM lost, cancelled);
// for a tool that exited, what its words tell where nothing else can: a wrong keystore password, a
// picture it could not read (with the field it came from), memory, a book that changed while the
// APK builder took its files from it (named), an index of the books it could not read; and, for
// words only, a full or read-only folder (the build's own folder checks come first).
FailureCause CauseOfToolFailure(const ToolCommand& command, const ToolResult& result);

// Whether the folder can take what the build writes: ReadOnly when it cannot be written, DiskFull
// when fewer than `neededBytes` are free on its file system; nothing when all is well.
std::optional<BuildCause> FolderProblem(const std::string& folder, long long neededBytes);

// The last few meaningful lines of a tool's output, short enough for a message box.
std::string OutputGist(const std::string& output);
