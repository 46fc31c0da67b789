#include "toolrun/ToolHost.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The host ends within milliseconds of the end of its input; past this it is ended.
constexpr auto kTimeToEnd = std::chrono::milliseconds(500);

// Small steps spend most of their time loading classes and are over before the optimising compiler
// pays for itself on two cores, so it starts ten times later than usual; a big package's digests
// still reach it (the quick compiler alone signs it three times slower, having no SHA intrinsics).
// apksig reads through a new direct buffer for each piece it digests, which only a collection frees:
// without a bound the host's memory grew by the size of the package it signed.
const std::vector<std::string> kJvmOptions{"-XX:+UseSerialGC",
                                           "-XX:MaxDirectMemorySize=64m",
                                           "-XX:Tier4InvocationThreshold=50000",
                                           "-XX:Tier4MinInvocationThreshold=6000",
                                           "-XX:Tier4CompileThreshold=150000",
                                           "-XX:Tier4BackEdgeThreshold=400000"};
}

ToolHost::~ToolHost()
{
    if (channel_ >= 0) {
        ::shutdown(channel_, SHUT_WR);
        const auto deadline = std::chrono::steady_clock::now() + kTimeToEnd;
        while (!process_.Poll(10) && std::chrono::steady_clock::now() < deadline) {
        }
        ::close(channel_);
    }
}

bool ToolHost::Start(const std::string& java, const std::string& hostJar, const std::vector<std::string>& environment)
{
    std::vector<std::string> arguments = kJvmOptions;
    arguments.insert(arguments.end(), {"-jar", hostJar});
    gone_ = !process_.StartConversing(java, arguments, environment, channel_);
    return !gone_;
}

void ToolHost::ReadReplies()
{
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::recv(channel_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count > 0) {
            reader_.Feed(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            gone_ = true;
        break;
    }
    while (std::optional<HostReply> reply = reader_.Next()) {
        if (reply->kind == HostReply::Kind::Ready)
            ready_ = true;
        else
            replies_.push_back(std::move(*reply));
    }
    if (reader_.Garbled())
        Kill();
}

void ToolHost::Poll(int timeoutMs)
{
    if (channel_ < 0)
        return;
    pollfd watched{channel_, POLLIN, 0};
    if (::poll(&watched, 1, timeoutMs) > 0)
        ReadReplies();
    process_.Poll(0);
    if (!process_.Running()) {
        ReadReplies();
        gone_ = true;
    }
}

bool ToolHost::Send(const ToolCommand& command)
{
    if (gone_ || channel_ < 0)
        return false;
    const std::string request = EncodeHostRequest(command);
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t count = ::send(channel_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            Kill();
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    ready_ = false;
    return true;
}

std::optional<HostReply> ToolHost::TakeReply()
{
    if (replies_.empty())
        return std::nullopt;
    HostReply reply = std::move(replies_.front());
    replies_.pop_front();
    ready_ = true;
    return reply;
}

void ToolHost::Kill()
{
    gone_ = true;
    process_.Cancel();
}
