#pragma once

#include "toolrun/ToolCommand.h"
#include "toolrun/ToolProcess.h"

#include <memory>
#include <string>

class ToolHost;

// Starts the tools of builds. A Java step whose command names a tool host runs in that host, one
// JVM for every build of the launcher's life (a window's, a command-line batch's), started with the
// first such step, started anew for another JDK or host jar or after a cancelled step, and ended
// with the launcher; every
// other tool, and every Java step when the host cannot start or cannot run it, runs as a process
// of its own. FOLVANE_TOOL_HOST=0 in the environment turns the host off.
// With FOLVANE_STEP_TIMES naming a file, each finished step appends a line "<microseconds> <step
// key> <hosted, or the name of the program that ran it>".
class ToolLauncher {
public:
    ToolLauncher();
    ~ToolLauncher();
    ToolLauncher(const ToolLauncher&) = delete;
    ToolLauncher& operator=(const ToolLauncher&) = delete;

    // Never null; a tool that could not start has ended at once (see Result().startError).
    std::unique_ptr<RunningTool> Start(const ToolCommand& command);
    // Whether the command would run in the host that the build's Java steps share, as far as can
    // be known before it runs.
    bool WouldHost(const ToolCommand& command) const;

private:
    std::shared_ptr<ToolHost> HostFor(const ToolCommand& command);

    std::shared_ptr<ToolHost> host_;
    std::string hostProgram_;
    std::string hostJar_;
    bool hostUnusable_ = false;
    std::string stepTimesPath_;
};

// Starts the command's program as a process of its own, with its variables and those every tool needs.
std::unique_ptr<RunningTool> StartToolProcess(const ToolCommand& command);

// Starts the tool and blocks until it ends.
ToolResult RunToolToEnd(ToolLauncher& launcher, const ToolCommand& command);
