/*
 * Runs the HTTP server on libmicrohttpd callbacks. The library calls Request several times for one
 * request: the first call creates an Exchange and checks the head, later ones collect the body,
 * and the one without upload data hands the request to the handler. An answer is queued at once if
 * the handler gave it before returning; otherwise the connection is suspended until another thread
 * answers. Completed then logs and frees the Exchange. Beside this, a reaper thread shuts down
 * connections that outlive their entry in deadlines_, which deadlinesMutex_ guards.
 */
#include "HttpServer.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

using Clock = std::chrono::steady_clock;

namespace {

// What a client has to send its request in while connections run short.
constexpr auto kCrowdedRequestTime = std::chrono::seconds(1);

}

std::string HttpRequest::Query(const std::string& name) const
{
    for (const auto& [key, value] : query) {
        if (key == name)
            return value;
    }
    return {};
}

std::optional<std::string> HttpRequest::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    }
    return std::nullopt;
}

// Header gives only the first match, so this is how a caller notices a repeated header.
std::size_t HttpRequest::HeaderCount(const std::string& name) const
{
    return static_cast<std::size_t>(std::count_if(headers.begin(), headers.end(), [&](const auto& header) {
        return strcasecmp(header.first.c_str(), name.c_str()) == 0;
    }));
}

std::size_t HttpRequest::HeadSize() const
{
    std::size_t size = method.size() + path.size();
    for (const auto& list : {&query, &headers}) {
        // The 4 stands for the separators around a pair, as in ": " and the line end of a header.
        for (const auto& [key, value] : *list)
            size += key.size() + value.size() + 4;
    }
    return size;
}

// What one request carries between the calls of the library, and the answer that may come
// from another thread while the connection is suspended.
struct HttpServer::Exchange {
    struct Answer {
        // Guards the fields below once the handler has been given its respond function, since the
        // polling thread and an answering thread may meet here.
        std::mutex mutex;
        MHD_Connection* connection = nullptr;
        // Holds an answer that came before the connection was suspended, until Dispatch queues it.
        std::optional<HttpResponse> response;
        bool suspended = false;
        // Set when an answer is about to be queued; later ones are then dropped.
        bool sent = false;
        // What the access log tells of the answer queued.
        int status = 0;
        std::size_t bytes = 0;
        std::string signedIn;
    };
    HttpRequest request;
    // Set by a refusal of the head as well, so that the handler does not see that request.
    bool dispatched = false;
    // Shared with the respond function, which may be kept after the Exchange is deleted.
    std::shared_ptr<Answer> answer = std::make_shared<Answer>();
};

namespace {

enum MHD_Result Collect(void* target, enum MHD_ValueKind, const char* key, const char* value)
{
    // A query argument without '=' arrives with a null value, which a std::string must not be
    // built from.
    static_cast<std::vector<std::pair<std::string, std::string>>*>(target)->emplace_back(key, value != nullptr ? value : "");
    return MHD_YES;
}

// The numeric address of a connection's peer.
std::string PeerOf(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr)
        return "-";
    char host[NI_MAXHOST] = {};
    const socklen_t length = info->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (getnameinfo(info->client_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0)
        return "-";
    return host;
}

// A template because Exchange is private to HttpServer: this free function cannot name its Answer
// type, but can deduce it. When the answer comes from another thread, the caller holds the
// answer's mutex.
template <typename Answer>
bool Queue(MHD_Connection* connection, const HttpResponse& answer, Answer& record)
{
    record.status = answer.status;
    record.bytes = answer.body.size();
    record.signedIn = answer.signedIn;
    // The library copies the body, because the HttpResponse may be gone before the last byte is
    // sent.
    MHD_Response* response = MHD_create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()),
                                                              MHD_RESPMEM_MUST_COPY);
    if (response == nullptr)
        return false;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    for (const auto& [name, value] : answer.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    const bool queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response) == MHD_YES;
    // This gives up only the reference held here; a queued response lives on in the library until
    // it is sent.
    MHD_destroy_response(response);
    return queued;
}

}

struct HttpServerCallbacks {
    static enum MHD_Result Request(void* self, MHD_Connection* connection, const char* url, const char* method,
                                   const char* version, const char* upload, std::size_t* uploadSize, void** context)
    {
        // The library starts each request with a null context, which marks the first call; the
        // Exchange stored here comes back on the later calls and is deleted in Completed.
        if (*context == nullptr) {
            auto* exchange = new HttpServer::Exchange;
            *context = exchange;
            exchange->request.version = version != nullptr ? version : "";
        }
        return static_cast<HttpServer*>(self)->Receive(connection, url, method, upload, uploadSize, context) ? MHD_YES : MHD_NO;
    }
    static void Completed(void* self, MHD_Connection*, void** context, enum MHD_RequestTerminationCode)
    {
        // The context is still null if a connection ended before its request reached the callback
        // above.
        if (*context == nullptr)
            return;
        static_cast<HttpServer*>(self)->Completed(*static_cast<HttpServer::Exchange*>(*context));
        delete static_cast<HttpServer::Exchange*>(*context);
        *context = nullptr;
    }
    static void Connection(void* self, MHD_Connection* connection, void**, enum MHD_ConnectionNotificationCode code)
    {
        auto* server = static_cast<HttpServer*>(self);
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
            server->ConnectionOpened(connection);
        else
            server->ConnectionClosed(connection);
    }
};

HttpServer::HttpServer(HttpLimits limits, HeadCheck headCheck, Handler handler, AccessLogger logger)
    : limits_(limits), headCheck_(std::move(headCheck)), handler_(std::move(handler)), logger_(std::move(logger))
{
}

HttpServer::~HttpServer()
{
    Stop();
}

int HttpServer::Start(const std::string& address, int port)
{
    addrinfo hints{};
    // Only numeric addresses are accepted, so starting never waits for a name lookup; a host name
    // makes Start return -1.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    // Without MHD_ALLOW_SUSPEND_RESUME, Dispatch could not park a connection while its answer is
    // worked out.
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
    if (found->ai_family == AF_INET6)
        flags |= MHD_USE_IPv6;
    // The port argument is 0 because the socket address already holds the port. The library's own
    // timeout counts idle time only, so a client sending a byte now and then would never reach it;
    // the deadlines kept here bound the total time.
    daemon_ = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &HttpServerCallbacks::Request, this,
        MHD_OPTION_SOCK_ADDR, found->ai_addr,
        MHD_OPTION_THREAD_POOL_SIZE, limits_.pollingThreads,
        MHD_OPTION_CONNECTION_LIMIT, limits_.connections,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.connectionsPerClient,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, 2 * limits_.headBytes,
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(limits_.requestTime.count()),
        MHD_OPTION_NOTIFY_COMPLETED, &HttpServerCallbacks::Completed, this,
        MHD_OPTION_NOTIFY_CONNECTION, &HttpServerCallbacks::Connection, this,
        MHD_OPTION_END);
    freeaddrinfo(found);
    if (daemon_ == nullptr)
        return -1;
    // Set before the thread exists, as the reaper ends at the first pass that finds it false.
    reaping_ = true;
    reaper_ = std::thread([this] { ReapLateConnections(); });
    // Asks for the port really bound, which differs from the argument when that was 0.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    return info != nullptr ? info->port : -1;
}

void HttpServer::Stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit Stop, and likewise
    // a Stop without a successful Start.
    if (daemon_ == nullptr)
        return;
    {
        std::lock_guard lock(deadlinesMutex_);
        reaping_ = false;
    }
    // The reaper may be in its 200 ms sleep, so this can wait about that long. The mutex must be
    // free by now, or the reaper could not read the flag.
    reaper_.join();
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

bool HttpServer::Receive(MHD_Connection* connection, const char* url, const char* method, const char* upload,
                         std::size_t* uploadSize, void** context)
{
    // The exchange was made, with the version, when the request began.
    auto& exchange = *static_cast<Exchange*>(*context);
    // An unset connection marks the first call, when only the head is there.
    if (exchange.answer->connection == nullptr) {
        exchange.answer->connection = connection;
        exchange.request.method = method;
        exchange.request.path = url;
        exchange.request.peer = PeerOf(connection);
        exchange.request.received = Clock::now();
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &Collect, &exchange.request.headers);
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &Collect, &exchange.request.query);
        if (std::optional<HttpResponse> refusal = headCheck_(exchange.request)) {
            // Answered from the head alone: the library drops the body and closes.
            exchange.dispatched = true;
            SetDeadline(connection, limits_.responseTime);
            return Queue(connection, *refusal, *exchange.answer);
        }
        // Accepting without queueing an answer tells the library to go on and deliver the body.
        return true;
    }
    if (*uploadSize != 0) {
        // Checked before appending, so the body held never exceeds the limit: with 65536 allowed
        // and 60000 held, a piece of 6000 closes the connection.
        if (exchange.request.body.size() + *uploadSize > limits_.bodyBytes)
            return false;
        exchange.request.body.append(upload, *uploadSize);
        *uploadSize = 0;
        return true;
    }
    // No upload data means that the body is complete. The flag keeps the handler to one run even
    // if the library calls again.
    if (!exchange.dispatched) {
        exchange.dispatched = true;
        Dispatch(connection, exchange);
    }
    return true;
}

void HttpServer::Dispatch(MHD_Connection* connection, Exchange& exchange)
{
    std::shared_ptr<Exchange::Answer> answer = exchange.answer;
    // The handler runs without the answer's mutex held, as it may respond before it returns and
    // the respond function takes that mutex.
    handler_(exchange.request, [answer](HttpResponse response) {
        std::lock_guard lock(answer->mutex);
        if (answer->sent || answer->response)
            return;
        // Not suspended yet means that Dispatch has still to take the mutex; it will find the
        // answer stored here and queue it itself.
        if (!answer->suspended) {
            answer->response = std::move(response);
            return;
        }
        // A suspended connection takes its answer from any thread and goes on once resumed.
        answer->sent = true;
        Queue(answer->connection, response, *answer);
        MHD_resume_connection(answer->connection);
    });
    // Held until suspended is set, so an answer from another thread comes either before the check
    // below or after the suspension, and is not lost between them. SetDeadline takes
    // deadlinesMutex_ inside this lock, so code holding deadlinesMutex_ must not take an answer's
    // mutex.
    std::lock_guard lock(answer->mutex);
    if (answer->response) {
        answer->sent = true;
        SetDeadline(connection, limits_.responseTime);
        Queue(connection, *answer->response, *answer);
        return;
    }
    // One deadline covers both the wait and the sending, 600 + 60 seconds by default, as the
    // respond function sets no new one.
    SetDeadline(connection, limits_.deferredTime + limits_.responseTime);
    MHD_suspend_connection(connection);
    answer->suspended = true;
}

void HttpServer::Completed(const Exchange& exchange)
{
    if (!logger_ || exchange.answer->connection == nullptr)
        return;
    // The answering thread resumes the connection while holding this mutex, so completion can
    // begin before it has let go. A status of 0 in the log means that no answer was queued.
    std::lock_guard lock(exchange.answer->mutex);
    const HttpRequest& request = exchange.request;
    logger_({std::chrono::system_clock::now(), request.peer, request.method, request.path, request.version,
             exchange.answer->status, exchange.answer->bytes,
             std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - request.received), exchange.answer->signedIn});
}

void HttpServer::ConnectionOpened(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    std::lock_guard lock(deadlinesMutex_);
    const auto now = Clock::now();
    // The time for the request runs from here, before a byte has arrived. Without a known socket
    // the entry holds -1, which the reaper passes over.
    deadlines_[connection] = {info != nullptr ? info->connect_fd : -1, now, now + limits_.requestTime};
}

void HttpServer::ConnectionClosed(MHD_Connection* connection)
{
    // The library closes the socket only after this, so the reaper never touches a reused one.
    std::lock_guard lock(deadlinesMutex_);
    deadlines_.erase(connection);
}

void HttpServer::SetDeadline(MHD_Connection* connection, std::chrono::seconds fromNow)
{
    std::lock_guard lock(deadlinesMutex_);
    const auto found = deadlines_.find(connection);
    if (found != deadlines_.end()) {
        found->second.until = Clock::now() + fromNow;
        // Takes the connection out of the rule for crowded times, which is meant for requests
        // still arriving.
        found->second.requestDone = true;
    }
}

void HttpServer::ReapLateConnections()
{
    bool hadConnections = false;
    for (;;) {
        // Deadlines are checked about five times a second, so a connection can overrun by roughly
        // 200 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::lock_guard lock(deadlinesMutex_);
        if (!reaping_)
            return;
        const auto now = Clock::now();
        // True from three quarters of the limit: with 128 connections allowed, 96 * 4 reaches 128
        // * 3.
        const bool crowded = deadlines_.size() * 4 >= limits_.connections * 3;
        for (auto& [connection, deadline] : deadlines_) {
            const bool late = deadline.until <= now || (crowded && !deadline.requestDone && now - deadline.opened >= kCrowdedRequestTime);
            if (late && deadline.socket >= 0) {
                // The polling loop sees the connection end and cleans it up as usual.
                shutdown(deadline.socket, SHUT_RDWR);
                // Keeps later passes from shutting the same socket down again; the entry itself
                // stays until ConnectionClosed.
                deadline.socket = -1;
            }
        }
        // Give the memory of a burst back to the system once it is over.
        if (hadConnections && deadlines_.empty())
            malloc_trim(0);
        // Remembered so that the trim runs once when the last connection goes, not on every idle
        // pass.
        hadConnections = !deadlines_.empty();
    }
}
