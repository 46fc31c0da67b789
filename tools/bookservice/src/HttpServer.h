#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

struct HttpRequest {
    std::string method;
    std::string path;
    std::string version;  // "HTTP/1.1"
    std::string peer;     // the address the connection comes from
    std::chrono::steady_clock::time_point received;
    std::string body;
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;

    // The first query value of a name, or "".
    std::string Query(const std::string& name) const;
    // A header by case-insensitive name (the first of several).
    std::optional<std::string> Header(const std::string& name) const;
    std::size_t HeaderCount(const std::string& name) const;
    // The bytes of the request line and headers, near enough.
    std::size_t HeadSize() const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string signedIn;  // for the access log: the publisher the answer was made for
};

// One answered request as the access log shows it; no header, query or body is kept.
struct AccessRecord {
    std::chrono::system_clock::time_point time;
    std::string client;
    std::string method;
    std::string path;
    std::string version;
    int status = 0;
    std::size_t bytes = 0;
    std::chrono::microseconds duration{0};
    std::string signedIn;
};
using AccessLogger = std::function<void(const AccessRecord&)>;

// Everything one client can make the server hold, and for how long.
struct HttpLimits {
    // Request line and headers: the head check sees heads up to twice this size, so that it can
    // refuse those over it in its own words; beyond that the library answers 414/431 itself.
    std::size_t headBytes = 32 * 1024;
    std::size_t bodyBytes = 64 * 1024;  // a connection sending more is closed
    unsigned connections = 128;         // beyond it new connections are closed at once
    unsigned connectionsPerClient = 16;  // from one address at once; 0 for no limit
    unsigned pollingThreads = 2;
    std::chrono::seconds requestTime{10};   // from accepting to the whole request
    std::chrono::seconds responseTime{60};  // from answering to the last byte sent
    std::chrono::seconds deferredTime{600};  // for an answer that is being worked out elsewhere
};

// Answers one request, now or later from any thread; answers after the first are ignored.
using HttpRespond = std::function<void(HttpResponse)>;

// An HTTP/1.1 server on libmicrohttpd: one polling loop per thread serves all connections, so a
// slow client holds only its own bounded buffer, and a connection past its deadline is shut down.
// Every answer closes its connection, which keeps each connection's lifetime one bounded request.
// When connections run short, those that have not sent a whole request within a second go first.
class HttpServer {
public:
    // Called when the head has arrived, before any body is read: an answer refuses the request
    // without reading its body. Runs on a polling thread, so it must not block.
    using HeadCheck = std::function<std::optional<HttpResponse>(const HttpRequest& head)>;
    // Called with the whole request; may keep respond to answer later (the connection then waits
    // without a thread). Runs on a polling thread, so it must not block.
    using Handler = std::function<void(const HttpRequest& request, HttpRespond respond)>;

    HttpServer(HttpLimits limits, HeadCheck headCheck, Handler handler, AccessLogger logger = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Starts serving on address:port (port 0 picks a free one); the port, or -1.
    int Start(const std::string& address, int port);
    // Answers still being worked out must have been given before this.
    void Stop();

private:
    friend struct HttpServerCallbacks;
    struct Exchange;
    bool Receive(MHD_Connection* connection, const char* url, const char* method, const char* upload,
                 std::size_t* uploadSize, void** context);
    void Dispatch(MHD_Connection* connection, Exchange& exchange);
    void Completed(const Exchange& exchange);
    void ConnectionOpened(MHD_Connection* connection);
    void ConnectionClosed(MHD_Connection* connection);
    void SetDeadline(MHD_Connection* connection, std::chrono::seconds fromNow);
    void ReapLateConnections();

    HttpLimits limits_;
    HeadCheck headCheck_;
    Handler handler_;
    AccessLogger logger_;
    MHD_Daemon* daemon_ = nullptr;

    struct Deadline {
        int socket;
        std::chrono::steady_clock::time_point opened;
        std::chrono::steady_clock::time_point until;
        bool requestDone = false;
    };
    std::mutex deadlinesMutex_;
    std::map<MHD_Connection*, Deadline> deadlines_;
    bool reaping_ = false;
    std::thread reaper_;
};
