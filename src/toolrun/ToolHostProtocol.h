#pragma once

#include "toolrun/ToolCommand.h"

#include <cstddef>
#include <optional>
#include <string>

// The tool host's conversation. A request is the line "run <A> <E>" followed by the program, its A
// arguments and E environment entries, each as its byte length on a line of its own and then the
// bytes. The host answers "ready" once at start, then for each request "exit <code> <length>" and
// that many bytes of the step's output, or "cannot <length>" and a reason when the command is not
// one it can run as its own java process would.
std::string EncodeHostRequest(const ToolCommand& command);

struct HostReply {
    enum class Kind { Ready, Exited, Cannot };
    Kind kind = Kind::Ready;
    int exitCode = 0;
    std::string text;  // the step's output, or why the host cannot run it
};

// Cuts the host's output into replies as it arrives, in pieces of any size.
class HostReplyReader {
public:
    void Feed(const char* bytes, std::size_t count);
    // The next whole reply, if one has arrived.
    std::optional<HostReply> Next();
    // The host said something that is no reply: nothing it says can be trusted any more.
    bool Garbled() const { return garbled_; }

private:
    std::string pending_;
    bool garbled_ = false;
};
