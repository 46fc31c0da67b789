#pragma once

#include "HostRule.h"
#include "HttpServer.h"
#include "IssueQueue.h"

#include <string>

class ProgramIssuer;
class ProgramStore;

struct ServiceLimits {
    HttpLimits http;
    unsigned workers = 2;
    std::size_t queueCapacity = 8;
    std::chrono::seconds repeatWindow{600};  // a repeated submission within it gets the same program
};

// The reference book service: bookinfo.jsp (the form), perform.jsp (issues a program file) and
// /download?file=<name> (hands it out from the store). Issues run on the issue queue; every
// other answer is made at once on the server's polling threads.
class BookService {
public:
    BookService(ProgramIssuer& issuer, ProgramStore& store, HostRule hosts, const ServiceLimits& limits);
    ~BookService();
    BookService(const BookService&) = delete;
    BookService& operator=(const BookService&) = delete;

    // Starts serving on address:port (port 0 picks a free one); the port, or -1.
    int Start(const std::string& address, int port);
    void Stop();

private:
    std::optional<HttpResponse> CheckHead(const HttpRequest& head) const;
    void Handle(const HttpRequest& request, HttpRespond respond);
    HttpResponse Download(const HttpRequest& request);
    void Perform(const HttpRequest& request, HttpRespond respond);

    ProgramIssuer& issuer_;
    ProgramStore& store_;
    HostRule hosts_;
    std::size_t headLimit_;
    std::size_t bodyLimit_;
    IssueQueue queue_;
    HttpServer server_;
};
