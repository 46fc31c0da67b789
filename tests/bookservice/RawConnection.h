#pragma once

#include <chrono>
#include <string>

// A plain TCP connection to 127.0.0.1, for requests no well-behaved HTTP client would send.
class RawConnection {
public:
    // From source, a loopback address such as "127.0.0.2", so that one test can be many clients.
    explicit RawConnection(int port, const char* source = nullptr);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Sends bytes; false once the server has closed or reset the connection.
    bool Send(const std::string& bytes);
    // Everything the server sends until it closes the connection or the time is up.
    std::string ReadAll(std::chrono::milliseconds limit);
    // True when the server closed the connection within the time, having sent nothing more.
    bool ClosedWithin(std::chrono::milliseconds limit);

private:
    int socket_ = -1;
};

// The status code of an HTTP answer, or 0 when there is none.
int StatusOf(const std::string& answer);
