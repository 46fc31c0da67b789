#pragma once

#include "toolrun/ToolCommand.h"
#include "toolrun/ToolProcess.h"

#include <functional>
#include <optional>
#include <string>

// The one party a build reports to, and through which it waits. The window's observer is its
// progress window and main page; the command line's prints lines. The build itself touches no
// page and no event loop.
class BuildObserver {
public:
    virtual ~BuildObserver() = default;

    // A tool is about to start for this command (its step tells the progress).
    virtual void ToolStarting(const ToolCommand& command) = 0;
    // Waits until the tool has ended; the observer may cancel it meanwhile.
    virtual void WaitFor(RunningTool& tool) = 0;
    // Whether the user or a signal asked the build to stop: the build then ends as cancelled
    // however its running tool ended.
    virtual bool CancelRequested() const = 0;
    // Runs the build's own long file work; the window keeps serving its events meanwhile. An
    // exception from `work` comes out here.
    virtual void RunWork(const std::function<void()>& work) { work(); }
    // What the build does now, as plain text ("reading /books/a.epub").
    virtual void Progress(const std::string& text) = 0;
    // Asks for the keystore password; nothing when nobody can or will answer.
    virtual std::optional<std::string> AskPassword(const std::string& prompt) = 0;
    // The build raised the project's version code; the project's owner keeps it, whatever the
    // build's end, so that no two packages share a code.
    virtual void VersionCodeRaised(const std::string& versionCode) = 0;
    // A password that was asked for opened the keystore; the configuration's owner may keep it.
    virtual void PasswordAccepted(const std::string& password) = 0;
};
