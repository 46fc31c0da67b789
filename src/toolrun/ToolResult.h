#pragma once

#include "toolrun/ToolCommand.h"

#include <string>

// How a tool run ended. Only Exited carries an exit code; every other end is a failure of the run
// whatever the command's own success code is.
enum class ToolEnd {
    Exited,      // it ended by itself with `exitCode`
    Signalled,   // a signal (`signal`) ended it, not by our hand
    NotStarted,  // the program could not be started (`startError`)
    Cancelled,   // we ended it: the user cancelled, or the program is ending
    Lost,        // the tool host died under the step, or the process could no longer be waited for
};

struct ToolResult {
    ToolEnd end = ToolEnd::NotStarted;
    int exitCode = 0;
    int signal = 0;
    int startError = 0;
    std::string output;  // the tail of its standard output and error together

    bool Cancelled() const { return end == ToolEnd::Cancelled; }
    static ToolResult CancelledRun()
    {
        ToolResult result;
        result.end = ToolEnd::Cancelled;
        return result;
    }
};

// The one rule by which a run counts as the command's success: it exited by itself, with the code
// that this command means success by.
inline bool Succeeded(const ToolCommand& command, const ToolResult& result)
{
    return result.end == ToolEnd::Exited && result.exitCode == command.successExitCode;
}
