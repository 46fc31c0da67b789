/*
 * Blocking IPv4 sockets that let a test speak raw bytes to a server on the loopback address. The
 * constructor connects or throws, so the other methods work on an open descriptor. Send writes a
 * request; ReadAll and ClosedWithin then wait with poll, so a silent server costs a test only the
 * given time.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

RawConnection::RawConnection(int port, const char* source)
{
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (source != nullptr && socket_ >= 0) {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, source, &from.sin_addr);
        // The port in from stays zero, so the kernel picks a free one. Binding has to come before
        // connect, which would otherwise choose the source address itself.
        if (bind(socket_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
            throw std::runtime_error(std::string("cannot connect from ") + source);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ < 0 || connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
}

RawConnection::~RawConnection()
{
    close(socket_);
}

bool RawConnection::Send(const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so the next turn goes on from sent. MSG_NOSIGNAL
        // makes a write to a closed connection return an error instead of raising SIGPIPE.
        const ssize_t count = send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

std::string RawConnection::ReadAll(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string received;
    char buffer[65536];
    for (;;) {
        // Computed anew each turn, so a server that drips bytes cannot stretch the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd reader{socket_, POLLIN, 0};
        if (left.count() <= 0 || poll(&reader, 1, static_cast<int>(left.count())) <= 0)
            return received;
        const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
        if (count <= 0)
            return received;
        received.append(buffer, static_cast<std::size_t>(count));
    }
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds limit)
{
    pollfd reader{socket_, POLLIN, 0};
    if (poll(&reader, 1, static_cast<int>(limit.count())) <= 0)
        return false;
    char byte;
    // poll also reports end of stream and reset as readable; recv tells them from a byte that was
    // still sent.
    return recv(socket_, &byte, 1, 0) <= 0;
}

int StatusOf(const std::string& answer)
{
    // In "HTTP/1.1 200" the code fills positions 9 to 11, hence at least 12 characters.
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12)
        return 0;
    return std::stoi(answer.substr(9, 3));
}
