#pragma once

#include "toolrun/ToolHostProtocol.h"
#include "toolrun/ToolProcess.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// The tool host: one JVM that runs a build's Java steps one after another, each as its own java
// process would run it, so that a build starts the JVM once and warms it up once.
class ToolHost {
public:
    ToolHost() = default;
    // Ends the host: it ends by itself at the end of its input, or its group is ended.
    ~ToolHost();
    ToolHost(const ToolHost&) = delete;
    ToolHost& operator=(const ToolHost&) = delete;

    // Starts `java [options] -jar hostJar` with these variables; it is usable once Ready().
    bool Start(const std::string& java, const std::string& hostJar, const std::vector<std::string>& environment);
    // Takes in what the host said, waiting at most `timeoutMs`.
    void Poll(int timeoutMs);
    // It said it is ready and waits for a request.
    bool Ready() const { return ready_ && !gone_; }
    // It ended, was ended, or said something that is no reply: it runs nothing more.
    bool Gone() const { return gone_; }
    // False when the host cannot be reached.
    bool Send(const ToolCommand& command);
    std::optional<HostReply> TakeReply();
    // Ends the host's whole process group at once.
    void Kill();
    // The tail of what the host wrote to its standard error (the JVM's own complaints).
    const std::string& Complaints() const { return process_.Result().output; }
    int WakeFd() const { return channel_; }

private:
    void ReadReplies();

    ToolProcess process_;
    int channel_ = -1;
    HostReplyReader reader_;
    std::deque<HostReply> replies_;
    bool ready_ = false;
    bool gone_ = false;
};
