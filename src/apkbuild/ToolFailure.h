#pragma once

#include "apkbuild/BuildCommands.h"
#include "toolrun/ToolProcess.h"

#include <string>
#include <vector>

// The language keys that name why a tool failed, as far as its output and start tell: a wrong
// keystore password, a picture a tool could not read (with the field it came from), a folder that
// is read-only or full, a missing Java. Empty when nothing is recognised.
std::vector<std::string> RecognisedFailureCause(const ToolCommand& command, const ToolResult& result);

// The last few meaningful lines of a tool's output, short enough for a message box.
std::string OutputGist(const std::string& output);
