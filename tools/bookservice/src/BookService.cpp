#include "BookService.h"

#include "FormEncoding.h"
#include "Pages.h"
#include "ProgramStore.h"

#include <iostream>

namespace {

PageLanguage LanguageOf(const HttpRequest& request)
{
    return LanguageOfCharset(request.Query("enc"));
}

HttpResponse ErrorAnswer(int status, PageLanguage language, PageError error, std::string_view detail)
{
    HttpResponse response;
    response.status = status;
    response.body = ErrorPage(language, error, detail);
    return response;
}

PageError PageErrorOf(RefusalKind kind)
{
    switch (kind) {
    case RefusalKind::MissingField: return PageError::MissingField;
    case RefusalKind::BadAppId: return PageError::BadAppId;
    case RefusalKind::NotUtf8: return PageError::NotUtf8;
    case RefusalKind::TooLong: return PageError::TooLong;
    }
    return PageError::MissingField;
}

std::string SizeText(std::size_t bytes)
{
    return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KiB" : std::to_string(bytes) + " B";
}

// A Content-Length value is a decimal number of at most limit.
bool IsWithin(const std::string& length, std::size_t limit)
{
    if (length.empty() || length.size() > 9 || length.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::stoul(length) <= limit;
}

bool IsPage(const HttpRequest& request)
{
    return request.path == "/bookinfo.jsp" || request.path == "/perform.jsp" || request.path == "/download";
}

bool IsRead(const HttpRequest& request)
{
    return request.method == "GET" || request.method == "HEAD";
}

HttpResponse IssueAnswer(PageLanguage language, const IssueOutcome& outcome)
{
    if (outcome.issued) {
        HttpResponse response;
        response.body = ResultPage(language, *outcome.issued);
        response.headers.emplace_back("Cache-Control", "no-store");  // the page shows the keystore password
        return response;
    }
    try {
        std::rethrow_exception(outcome.failure);
    } catch (const IssueRefused& refused) {
        return ErrorAnswer(400, language, PageErrorOf(refused.kind), refused.shown);
    } catch (const IssueQueue::Stopping&) {
        return ErrorAnswer(503, language, PageError::Stopping, "");
    } catch (const std::exception& failure) {
        std::cerr << "folvane-bookservice: " << failure.what() << std::endl;
        return ErrorAnswer(500, language, PageError::ToolFailed, failure.what());
    }
}

}

BookService::BookService(ProgramIssuer& issuer, ProgramStore& store, HostRule hosts, const ServiceLimits& limits)
    : issuer_(issuer),
      store_(store),
      hosts_(std::move(hosts)),
      headLimit_(limits.http.headBytes),
      bodyLimit_(limits.http.bodyBytes),
      queue_([this](const FormFields& fields) { return issuer_.Issue(fields); }, limits.workers, limits.queueCapacity,
             limits.repeatWindow),
      server_(limits.http, [this](const HttpRequest& head) { return CheckHead(head); },
              [this](const HttpRequest& request, HttpRespond respond) { Handle(request, std::move(respond)); })
{
}

BookService::~BookService()
{
    Stop();
}

int BookService::Start(const std::string& address, int port)
{
    return server_.Start(address, port);
}

void BookService::Stop()
{
    // Waiting issues are answered first: the server stops only without suspended requests.
    queue_.Stop();
    server_.Stop();
}

std::optional<HttpResponse> BookService::CheckHead(const HttpRequest& head) const
{
    const PageLanguage language = LanguageOf(head);
    if (head.HeadSize() > headLimit_)
        return ErrorAnswer(431, language, PageError::HeadTooLarge, SizeText(headLimit_));
    const std::optional<std::string> host = head.Header("Host");
    if (host && !hosts_.ServesHost(*host))
        return ErrorAnswer(421, language, PageError::HostNotServed, *host);
    if (!IsPage(head))
        return ErrorAnswer(404, language, PageError::NoSuchPage, head.path);
    const bool post = head.method == "POST";
    if (head.path == "/perform.jsp" ? !post : !IsRead(head)) {
        HttpResponse refusal = ErrorAnswer(405, language, PageError::WrongMethod, head.method);
        refusal.headers.emplace_back("Allow", post ? "GET, HEAD" : "POST");
        return refusal;
    }
    if (!post)
        return std::nullopt;
    const std::optional<std::string> origin = head.Header("Origin");
    if (origin && !hosts_.AcceptsOrigin(*origin))
        return ErrorAnswer(403, language, PageError::ForeignOrigin, *origin);
    // A body of unknown length cannot be refused before it is read: it must announce its length.
    const std::optional<std::string> length = head.Header("Content-Length");
    if (head.Header("Transfer-Encoding") || !length)
        return ErrorAnswer(411, language, PageError::LengthRequired, "");
    if (!IsWithin(*length, bodyLimit_))
        return ErrorAnswer(413, language, PageError::TooLarge, SizeText(bodyLimit_));
    const std::string type = head.Header("Content-Type").value_or("");
    if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
        return ErrorAnswer(415, language, PageError::UnsupportedType, type);
    return std::nullopt;
}

void BookService::Handle(const HttpRequest& request, HttpRespond respond)
{
    if (request.path == "/perform.jsp")
        return Perform(request, std::move(respond));
    if (request.path == "/download")
        return respond(Download(request));
    HttpResponse page;
    page.body = InfoPage(LanguageOf(request), request.Query("ver"));
    respond(std::move(page));
}

HttpResponse BookService::Download(const HttpRequest& request)
{
    const PageLanguage language = LanguageOf(request);
    const std::string name = request.Query("file");
    if (!IsProgramName(name))
        return ErrorAnswer(400, language, PageError::BadFileName, name);
    std::optional<std::string> file;
    try {
        file = store_.ProgramFile(name);
    } catch (const DatabaseError& failure) {
        std::cerr << "folvane-bookservice: " << failure.what() << std::endl;
        return ErrorAnswer(500, language, PageError::ToolFailed, name);
    }
    if (!file)
        return ErrorAnswer(404, language, PageError::NoSuchFile, name);
    HttpResponse response;
    response.contentType = "application/octet-stream";
    response.body = std::move(*file);
    // Always the whole file: it is small, and ranges would only let a client multiply it.
    response.headers = {{"Content-Disposition", "attachment; filename=\"" + name + ".fvm\""}, {"Accept-Ranges", "none"}};
    return response;
}

void BookService::Perform(const HttpRequest& request, HttpRespond respond)
{
    FormFields fields = ParseFormBody(request.body);
    const auto enc = fields.find("enc");
    const PageLanguage language = LanguageOfCharset(enc != fields.end() ? enc->second : request.Query("enc"));
    if (enc != fields.end())
        fields.erase(enc);  // the page language is no part of the issue
    try {
        CheckFields(fields);
    } catch (const IssueRefused& refused) {
        return respond(ErrorAnswer(400, language, PageErrorOf(refused.kind), refused.shown));
    }
    const auto admission = queue_.Submit(fields, [respond, language](const IssueOutcome& outcome) {
        respond(IssueAnswer(language, outcome));
    });
    if (admission == IssueQueue::Admission::Busy) {
        const std::string seconds = std::to_string(queue_.RetryAfter().count());
        HttpResponse busy = ErrorAnswer(503, language, PageError::Busy, seconds);
        busy.headers.emplace_back("Retry-After", seconds);
        respond(std::move(busy));
    }
}
