/*
 * Serves the publishers' web pages on top of the stores, the issuer and the server. CheckHead
 * refuses a request by its head alone; Handle then finds out who is signed in and passes the
 * request to the page's method. Quick pages return an HttpResponse, while slow work takes the
 * respond callback along: password checks and key exports run on slowWork_, issues in queue_. A
 * request must be answered once, so a method whose job is turned away answers itself and otherwise
 * leaves the answer to the job. Sign-in and sign-up are both counted before a password is hashed.
 */
#include "BookService.h"

#include "AccountStore.h"
#include "Credentials.h"
#include "FormEncoding.h"
#include "NameKey.h"
#include "Pages.h"
#include "ProgramStore.h"
#include "SessionCookie.h"

#include <strings.h>

#include <iostream>
#include <variant>

namespace {

// Password checks allowed per client address (and per device for an account) within the
// window; failed ones stay counted, so the address is locked until the window ends.
constexpr std::int64_t kSignInFailures = 5;
constexpr std::chrono::seconds kSignInWindow{300};
// Failures on an account, from any address, before each further check without the account's
// device cookie waits: twice as long each time, at most the cap. The owner's known browsers wait
// for none of them, so nobody can lock an owner out by failing on purpose.
constexpr std::int64_t kAccountFreeFailures = 5;
constexpr std::chrono::seconds kAccountDelayCap{900};
constexpr std::chrono::hours kAccountFailuresForgotten{24};
// Accounts one address may make per hour with open sign-up.
constexpr std::size_t kSignUpsPerHour = 5;
// Password checks waiting at most; beyond, a busy page at once.
constexpr std::size_t kWaitingPasswordChecks = 16;

PageLanguage LanguageOf(const HttpRequest& request)
{
    return LanguageOfCharset(request.Query("enc"));
}

std::string Field(const FormFields& fields, const std::string& name)
{
    // An absent field reads like an empty one, so the handlers need no case of their own for it.
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// A form's page language: its own "enc" field, else the query's.
PageLanguage LanguageOf(const HttpRequest& request, const FormFields& form)
{
    // An enc field that is there but empty still wins over the query.
    const auto enc = form.find("enc");
    return LanguageOfCharset(enc != form.end() ? enc->second : request.Query("enc"));
}

HttpResponse ErrorAnswer(int status, PageLanguage language, PageError error, std::string_view detail)
{
    HttpResponse response;
    response.status = status;
    response.body = ErrorPage(language, error, detail);
    return response;
}

HttpResponse PageAnswer(int status, std::string body)
{
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    // Pages of a publisher's account and keys stay out of every cache.
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

HttpResponse Redirect(const std::string& location)
{
    HttpResponse response;
    // 303 makes the browser fetch the new address with GET, so a reload after signing in does not
    // send the form again.
    response.status = 303;
    response.headers.emplace_back("Location", location);
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

// bookinfo.jsp or login.jsp with the page language and the program's version.
std::string PageAddress(const char* page, PageLanguage language, const std::string& programVersion)
{
    // The version comes from the request, so it is encoded before it goes into a Location header;
    // an empty one leaves the ver part out.
    return std::string(page) + "?enc=" + std::string(CharsetOfLanguage(language))
        + (programVersion.empty() ? "" : "&ver=" + EncodeQueryValue(programVersion));
}

HttpResponse Busy(PageLanguage language, PageError error, std::chrono::seconds retryAfter)
{
    const std::string seconds = std::to_string(retryAfter.count());
    // A full queue of the service gives 503, the other limits give 429. The same number of seconds
    // stands in the page and in Retry-After.
    HttpResponse busy = ErrorAnswer(error == PageError::Busy ? 503 : 429, language, error, seconds);
    busy.headers.emplace_back("Retry-After", seconds);
    return busy;
}

PageError PageErrorOf(RefusalKind kind)
{
    // There is no default label, so that a compiler can warn about a kind added later; the return
    // below serves values outside the enumeration.
    switch (kind) {
    case RefusalKind::MissingField: return PageError::MissingField;
    case RefusalKind::BadAppId: return PageError::BadAppId;
    case RefusalKind::NotUtf8: return PageError::NotUtf8;
    case RefusalKind::TooLong: return PageError::TooLong;
    case RefusalKind::NotYours: return PageError::NotYours;
    case RefusalKind::SimilarId: return PageError::SimilarId;
    case RefusalKind::NewIdQuota: return PageError::NewIdQuota;
    case RefusalKind::IssueQuota: return PageError::IssueQuota;
    case RefusalKind::DiskQuota: return PageError::DiskQuota;
    }
    return PageError::MissingField;
}

HttpResponse RefusalAnswer(PageLanguage language, const IssueRefused& refused)
{
    // A bad application id has a page of its own that gives the reason, so it is handled before
    // the kinds.
    if (refused.appIdProblem) {
        HttpResponse response;
        response.status = 400;
        response.body = AppIdRefusalPage(language, *refused.appIdProblem, refused.shown);
        return response;
    }
    // A field is named as the page shows it, not by its form key.
    const bool namesField = refused.kind == RefusalKind::MissingField || refused.kind == RefusalKind::NotUtf8 || refused.kind == RefusalKind::TooLong;
    const int status = refused.kind == RefusalKind::NotYours ? 403
        : refused.kind == RefusalKind::SimilarId             ? 409
        : refused.kind == RefusalKind::DiskQuota             ? 507
        : refused.kind == RefusalKind::NewIdQuota || refused.kind == RefusalKind::IssueQuota ? 429
                                                             : 400;
    return ErrorAnswer(status, language, PageErrorOf(refused.kind), namesField ? FieldLabel(language, refused.shown) : refused.shown);
}

std::string SizeText(std::size_t bytes)
{
    // 16384 shows as "16 KiB", 1000 as "1000 B".
    return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KiB" : std::to_string(bytes) + " B";
}

// A Content-Length value is a decimal number of at most limit.
bool IsWithin(const std::string& length, std::size_t limit)
{
    // Nine digits at most, so stoul cannot overflow and throw: the largest value is 999999999.
    // Signs, blanks and lists of lengths fail the digit test.
    if (length.empty() || length.size() > 9 || length.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::stoul(length) <= limit;
}

// The pages, and the methods each takes.
bool IsPage(const std::string& path)
{
    // A page added here also needs its methods in AllowedMethods, which takes paths it does not
    // name for GET pages, and a branch in Handle, which otherwise ends in the form page.
    for (const char* page : {"/bookinfo.jsp", "/perform.jsp", "/download", "/login.jsp", "/signup.jsp", "/logout.jsp", "/password.jsp",
                             "/export.jsp"}) {
        if (path == page)
            return true;
    }
    return false;
}

const char* AllowedMethods(const std::string& path)
{
    // These pages change something or hand out a password or key, so they take POST alone, which
    // puts them under the Origin check in CheckHead.
    if (path == "/perform.jsp" || path == "/logout.jsp" || path == "/password.jsp" || path == "/export.jsp")
        return "POST";
    if (path == "/login.jsp" || path == "/signup.jsp")
        return "GET, HEAD, POST";
    return "GET, HEAD";
}

bool Allows(const std::string& path, const std::string& method)
{
    const std::string allowed = AllowedMethods(path);
    // The method is compared whole before the list is searched, so a fragment such as "ET" finds
    // nothing. HEAD is allowed wherever GET is.
    return method == "POST" ? allowed.find("POST") != std::string::npos
                            : (method == "GET" || method == "HEAD") && allowed.find("GET") != std::string::npos;
}

// The token of the request's first Cookie header that names cookie.
std::optional<std::string> SessionTokenOf(const HttpRequest& request, std::string_view cookie = kSessionCookie)
{
    for (const auto& [name, value] : request.headers) {
        // Header names are compared without case. A Cookie header lacking this cookie is passed
        // over, so the token may stand in a later one.
        if (strcasecmp(name.c_str(), "Cookie") != 0)
            continue;
        if (std::optional<std::string> token = SessionTokenIn(value, cookie))
            return token;
    }
    return std::nullopt;
}

// Device tokens are made by the service: anything else in the cookie is no device token.
std::optional<std::string> DeviceTokenOf(const HttpRequest& request)
{
    std::optional<std::string> token = SessionTokenOf(request, kDeviceCookie);
    // A value of another shape counts as absent, and StartSession then makes a new token.
    if (token && (token->size() != 64 || token->find_first_not_of("0123456789abcdef") != std::string::npos))
        return std::nullopt;
    return token;
}

std::chrono::seconds WholeSeconds(std::chrono::milliseconds wait)
{
    // Rounded up: a wait of 1200 ms becomes 2 s. Rounding down would turn 400 ms into 0 and invite
    // a retry that comes too early.
    return std::chrono::ceil<std::chrono::seconds>(wait);
}

void Log(const std::string& line)
{
    std::cerr << "folvane-bookservice: " << line << std::endl;
}

HttpResponse IssueAnswer(PageLanguage language, const IssueOutcome& outcome)
{
    if (outcome.issued)
        return PageAnswer(200, ResultPage(language, *outcome.issued));
    try {
        // An outcome without issued must carry a failure, as a null one may not be rethrown. The
        // std::exception handler comes last, since it would catch every type derived from it
        // before the particular handlers had their turn.
        std::rethrow_exception(outcome.failure);
    } catch (const IssueRefused& refused) {
        return RefusalAnswer(language, refused);
    } catch (const IssueQueue::Stopping&) {
        return ErrorAnswer(503, language, PageError::Stopping, "");
    } catch (const StoreUnavailable& failure) {
        Log(std::string("refusing to issue: ") + failure.what());
        return ErrorAnswer(503, language, PageError::StoreUnavailable, "");
    } catch (const KeyMissing& failure) {
        Log(std::string("refusing to issue: ") + failure.what());
        return ErrorAnswer(503, language, PageError::KeyMissing, "");
    } catch (const std::exception& failure) {
        Log(failure.what());
        return ErrorAnswer(500, language, PageError::ToolFailed, failure.what());
    }
}

IssueQueueLimits QueueLimits(const ServiceLimits& limits)
{
    // Issues never hold the connections kept for pages and downloads: a quarter, at least four.
    const std::size_t reserved = std::max<std::size_t>(4, limits.http.connections / 4);
    // With 64 connections and 2 workers, 16 are reserved and at most 46 issues may wait. With 6
    // connections 4 are reserved, 6 > 6 fails and the result is 0; the comparison also keeps the
    // unsigned subtraction from wrapping.
    const std::size_t forIssues = limits.http.connections > reserved + limits.workers ? limits.http.connections - reserved - limits.workers : 0;
    return {limits.workers, std::min(limits.queueCapacity, forIssues), limits.issuesPerClient, limits.repeatWindow};
}

}

// slowWork_ has a single thread, so passwords are hashed one after another: with one check running
// and 16 waiting, the next is turned away. The server gets CheckHead and Handle as callbacks, and
// queue_ gets the issuer's Issue.
BookService::BookService(ProgramIssuer& issuer, ProgramStore& store, AccountStore& accounts, HostRule hosts,
                         const ServiceLimits& limits, AccessSettings access, AccessLogger logger)
    : issuer_(issuer),
      store_(store),
      accounts_(accounts),
      hosts_(std::move(hosts)),
      access_(std::move(access)),
      headLimit_(limits.http.headBytes),
      bodyLimit_(limits.http.bodyBytes),
      // Unknown names cost a sign-in as much as known ones, so timing tells no account apart.
      unknownPublisherHash_(HashPassword(NewSessionToken())),
      signIns_(store.SharedDatabase()),
      signUps_(kSignUpsPerHour, std::chrono::hours(1)),
      slowWork_(1, kWaitingPasswordChecks),
      queue_([this](const IssueRequest& request) { return issuer_.Issue(request); }, QueueLimits(limits)),
      server_(limits.http, [this](const HttpRequest& head) { return CheckHead(head); },
              [this](const HttpRequest& request, HttpRespond respond) { Handle(request, std::move(respond)); },
              std::move(logger))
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
    // Waiting issues and sign-ins are answered first: the server stops only without suspended requests.
    queue_.Stop();
    // Sign-ins that still arrive after this are refused by Submit, and their handlers answer them
    // at once as busy.
    slowWork_.Stop();
    server_.Stop();
}

// Gives the refusal, or nothing to let the request go on. The checks lead from the head as a whole
// to the page and then to its method; GET and HEAD are done there, and what follows concerns
// requests with a body. Later checks rely on earlier ones: AllowedMethods, for one, needs a path
// that IsPage knows.
std::optional<HttpResponse> BookService::CheckHead(const HttpRequest& head) const
{
    // Only the query can tell the language here, as the body has not been read.
    const PageLanguage language = LanguageOf(head);
    if (head.HeadSize() > headLimit_)
        return ErrorAnswer(431, language, PageError::HeadTooLarge, SizeText(headLimit_));
    // Which name or site a request is for must not depend on which of two headers is read.
    for (const char* single : {"Host", "Origin"}) {
        if (head.HeaderCount(single) > 1)
            return ErrorAnswer(400, language, PageError::BadRequest, std::string(single) + " ×2");
    }
    const std::optional<std::string> host = head.Header("Host");
    // HTTP/1.0 does not require a Host header, so its absence is accepted there.
    if (!host && head.version != "HTTP/1.0")
        return ErrorAnswer(400, language, PageError::BadRequest, "Host");
    if (host && !hosts_.ServesHost(*host))
        return ErrorAnswer(421, language, PageError::HostNotServed, *host);
    if (!IsPage(head.path))
        return ErrorAnswer(404, language, PageError::NoSuchPage, head.path);
    if (!Allows(head.path, head.method)) {
        HttpResponse refusal = ErrorAnswer(405, language, PageError::WrongMethod, head.method);
        refusal.headers.emplace_back("Allow", AllowedMethods(head.path));
        return refusal;
    }
    if (head.method != "POST")
        return std::nullopt;
    const std::optional<std::string> origin = head.Header("Origin");
    // The head does not say whether the browser used HTTPS, so the expected scheme comes from the
    // settings.
    if (origin && !IsSameOrigin(*origin, access_.behindHttps ? "https" : "http", host.value_or("")))
        return ErrorAnswer(403, language, PageError::ForeignOrigin, *origin);
    // A body of unknown length cannot be refused before it is read: it must announce its length.
    const std::optional<std::string> length = head.Header("Content-Length");
    // Transfer-Encoding is refused even next to a Content-Length, as the two may disagree about
    // where the body ends.
    if (head.Header("Transfer-Encoding") || !length)
        return ErrorAnswer(411, language, PageError::LengthRequired, "");
    if (!IsWithin(*length, bodyLimit_))
        return ErrorAnswer(413, language, PageError::TooLarge, SizeText(bodyLimit_));
    const std::string type = head.Header("Content-Type").value_or("");
    // Only the beginning is compared, so a charset parameter after the type passes.
    if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
        return ErrorAnswer(415, language, PageError::UnsupportedType, type);
    return std::nullopt;
}

std::optional<std::string> BookService::SignedIn(const HttpRequest& request)
{
    // The store knows only hashes, so the cookie's token is hashed for the lookup. No cookie, an
    // unknown token and an expired session all give nothing; a DatabaseError goes on to the
    // caller.
    if (const std::optional<std::string> token = SessionTokenOf(request))
        return accounts_.SessionPublisher(SessionTokenHash(*token));
    return std::nullopt;
}

std::string BookService::ClientOf(const HttpRequest& request) const
{
    // The header counts only when the connection comes from the configured proxy; from elsewhere a
    // client could name any address and escape the limits kept per address.
    if (access_.trustedProxy.empty() || request.peer != access_.trustedProxy)
        return request.peer;
    // The proxy appends the address it saw last; earlier entries are whatever the client sent.
    std::string forwarded;
    for (const auto& [name, value] : request.headers) {
        if (strcasecmp(name.c_str(), "X-Forwarded-For") == 0)
            forwarded = value;
    }
    // "a, b" gives "b"; of several headers the last one is used.
    const std::size_t comma = forwarded.rfind(',');
    std::string client = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    // For blanks alone find_first_not_of gives npos and everything is erased; npos + 1 below is
    // then 0, which erase accepts on an empty string, and the peer's address is returned.
    client.erase(0, client.find_first_not_of(' '));
    client.erase(client.find_last_not_of(' ') + 1);
    return client.empty() ? request.peer : client;
}

void BookService::Handle(const HttpRequest& request, HttpRespond respond)
{
    std::optional<std::string> publisher;
    // A store that cannot be asked is not the same as nobody signed in: without this answer a
    // signed-in publisher would be sent to the sign-in page.
    try {
        publisher = SignedIn(request);
    } catch (const DatabaseError& failure) {
        Log(failure.what());
        return respond(ErrorAnswer(503, LanguageOf(request), PageError::StoreUnavailable, ""));
    }
    const PageLanguage language = LanguageOf(request);
    // Puts the publisher's name on the response. respond is copied, since sign-in and sign-up move
    // the original on; they do without this wrapper because StartSession sets the name of the
    // publisher who has just signed in.
    HttpRespond answer = [respond, publisher](HttpResponse response) {
        response.signedIn = publisher.value_or("");
        respond(std::move(response));
    };
    const std::string& path = request.path;
    if (path == "/login.jsp") {
        if (request.method == "POST")
            return SignIn(request, std::move(respond));
        // Somebody already signed in is taken on to the form, with language and version kept.
        if (publisher)
            return answer(Redirect(PageAddress("bookinfo.jsp", language, request.Query("ver"))));
        return answer(PageAnswer(200, SignInPage(language, request.Query("ver"), SignInNote::None, access_.openSignUp)));
    }
    if (path == "/signup.jsp") {
        if (!access_.openSignUp)
            return answer(ErrorAnswer(403, language, PageError::SignUpClosed, ""));
        if (request.method == "POST")
            return SignUp(request, std::move(respond));
        return answer(PageAnswer(200, SignUpPage(language, request.Query("ver"))));
    }
    // Stands before the test for a publisher, so that signing out after the session has expired
    // still clears the cookie.
    if (path == "/logout.jsp")
        return answer(SignOut(request));
    if (!publisher) {
        // The form leads to the sign-in page; other pages say what is missing, whatever they name.
        if (path == "/bookinfo.jsp")
            return answer(Redirect(PageAddress("login.jsp", language, request.Query("ver"))));
        return answer(ErrorAnswer(403, LanguageOf(request, ParseFormBody(request.body)), PageError::SignInNeeded, ""));
    }
    if (path == "/perform.jsp")
        return Perform(request, *publisher, std::move(answer));
    if (path == "/download")
        return answer(Download(request, *publisher));
    if (path == "/password.jsp")
        return answer(ShowPassword(request, *publisher));
    if (path == "/export.jsp")
        return ExportKey(request, *publisher, std::move(answer));
    // Only /bookinfo.jsp is left: CheckHead lets no path through that IsPage does not know.
    answer(PageAnswer(200, InfoPage(language, request.Query("ver"), *publisher)));
}

HttpResponse BookService::Download(const HttpRequest& request, const std::string& publisher)
{
    const PageLanguage language = LanguageOf(request);
    const std::string name = request.Query("file");
    // Checked first because the name goes into the quoted file name of a response header as well
    // as into the store's lookup.
    if (!IsProgramName(name))
        return ErrorAnswer(400, language, PageError::BadFileName, name);
    std::optional<std::string> file;
    try {
        file = store_.ProgramFileOf(name, publisher);
    } catch (const DatabaseError& failure) {
        Log(failure.what());
        return ErrorAnswer(500, language, PageError::ToolFailed, name);
    }
    if (!file)
        return ErrorAnswer(404, language, PageError::NoSuchFile, name);
    HttpResponse response;
    response.contentType = "application/octet-stream";
    response.body = std::move(*file);
    // Always the whole file: it is small, and ranges would only let a client multiply it.
    response.headers = {{"Content-Disposition", "attachment; filename=\"" + name + ".fvm\""}, {"Accept-Ranges", "none"},
                        {"Cache-Control", "no-store"}};
    return response;
}

// Gives the application with its key, or the finished refusal; a caller has to test for the
// HttpResponse before it takes the StoredApp.
std::variant<StoredApp, HttpResponse> BookService::OwnedApp(const std::string& appId, const std::string& publisher, PageLanguage language)
{
    std::optional<StoredApp> app;
    try {
        app = store_.FindApp(appId);
    } catch (const DatabaseError& failure) {
        Log(failure.what());
        return ErrorAnswer(503, language, PageError::StoreUnavailable, "");
    }
    // Another's id and no id at all get the same answer.
    if (!app || app->owner != publisher)
        return ErrorAnswer(404, language, PageError::NoSuchApp, appId);
    return *app;
}

HttpResponse BookService::ShowPassword(const HttpRequest& request, const std::string& publisher)
{
    const FormFields form = ParseFormBody(request.body);
    const PageLanguage language = LanguageOf(request, form);
    std::variant<StoredApp, HttpResponse> app = OwnedApp(Field(form, "appid"), publisher, language);
    if (auto* refusal = std::get_if<HttpResponse>(&app))
        return std::move(*refusal);
    const StoredApp& owned = std::get<StoredApp>(app);
    return PageAnswer(200, PasswordPage(language, owned.appId, owned.key.password));
}

// The form and the ownership are checked at once, so a mistake costs no place in slowWork_; only
// making the file waits for its thread.
void BookService::ExportKey(const HttpRequest& request, const std::string& publisher, HttpRespond respond)
{
    const FormFields form = ParseFormBody(request.body);
    const PageLanguage language = LanguageOf(request, form);
    std::variant<StoredApp, HttpResponse> app = OwnedApp(Field(form, "appid"), publisher, language);
    if (auto* refusal = std::get_if<HttpResponse>(&app))
        return respond(std::move(*refusal));
    const std::string password = Field(form, "password");
    if (!IsAcceptablePassword(password))
        return respond(ErrorAnswer(400, language, PageError::WeakPassword, ""));
    if (password != Field(form, "again"))
        return respond(ErrorAnswer(400, language, PageError::PasswordsDiffer, ""));
    // The form's values and the application are captured by copy, as the job may run after this
    // method has returned.
    const auto work = [this, respond, language, password, owned = std::get<StoredApp>(app)] {
        // Failures are turned into an answer here, since nothing above a job would catch them and
        // the request would stay open.
        try {
            HttpResponse response;
            response.contentType = "application/x-pkcs12";
            response.body = issuer_.Pkcs12Of(owned.key, password);
            response.headers = {{"Content-Disposition", "attachment; filename=\"" + owned.appId + ".p12\""}, {"Cache-Control", "no-store"}};
            respond(std::move(response));
        } catch (const std::exception& failure) {
            Log(failure.what());
            respond(ErrorAnswer(500, language, PageError::ToolFailed, "keytool"));
        }
    };
    // A refused job does not run, so this is the only answer; an accepted one answers by itself.
    if (!slowWork_.Submit(work))
        respond(Busy(language, PageError::Busy, std::chrono::seconds(5)));
}

void BookService::Perform(const HttpRequest& request, const std::string& publisher, HttpRespond respond)
{
    FormFields fields = ParseFormBody(request.body);
    const PageLanguage language = LanguageOf(request, fields);
    fields.erase("enc");  // the page language is no part of the issue
    // A form that cannot be issued is refused before it takes a place in the queue.
    try {
        CheckFields(fields);
    } catch (const IssueRefused& refused) {
        return respond(RefusalAnswer(language, refused));
    }
    const auto admission = queue_.Submit(ClientOf(request), {publisher, false, fields}, [respond, language](const IssueOutcome& outcome) {
        respond(IssueAnswer(language, outcome));
    });
    // On other results nothing is sent here: the callback answers when the outcome is there.
    if (admission == IssueQueue::Admission::Busy)
        respond(Busy(language, PageError::Busy, queue_.RetryAfter()));
    else if (admission == IssueQueue::Admission::ClientBusy)
        respond(Busy(language, PageError::ClientBusy, queue_.RetryAfter()));
}

// On failure the answer has already been sent, so the caller just returns. Sign-in and sign-up
// both ask first, so that a damaged store is not taken for one that lacks the account.
bool BookService::StoreIntact(PageLanguage language, const HttpRespond& respond)
{
    try {
        store_.CheckIntact();
        return true;
    } catch (const DatabaseError& failure) {
        Log(std::string("refusing to sign anyone in or up: ") + failure.what());
        respond(ErrorAnswer(503, language, PageError::AccountsUnavailable, ""));
        return false;
    }
}

// Runs in two parts: slots are taken first, then the password is checked on slowWork_. A slot is
// given back when no password was checked or when it was right; a wrong one leaves both in place.
void BookService::SignIn(const HttpRequest& request, HttpRespond respond)
{
    const FormFields form = ParseFormBody(request.body);
    const PageLanguage language = LanguageOf(request, form);
    const std::string name = Field(form, "name");
    if (!StoreIntact(language, respond))
        return;
    // Slots are taken before the password is checked, and failures keep theirs: however many
    // attempts arrive at once, no more than the limit are checked. The address's slots lock it;
    // the account's only delay browsers it does not know.
    const std::string byClient = "sign-in address " + ClientOf(request);
    const std::optional<std::string> deviceToken = DeviceTokenOf(request);
    std::optional<AccountStore::Publisher> publisher;
    std::string byAccount;
    bool knownDevice = false;
    const auto now = SharedCounts::Clock::now();
    std::chrono::milliseconds wait{0};
    try {
        publisher = accounts_.FindPublisher(name);
        // Known only if the name exists, the cookie has a token's shape and the store has that
        // token for this very account.
        knownDevice = publisher && deviceToken && accounts_.KnowsDevice(SessionTokenHash(*deviceToken), publisher->name);
        // A known browser is counted by itself, so failures elsewhere do not slow it. Others share
        // one count for the account, keyed by the folded name, so that different spellings add up
        // and names without an account are counted the same way.
        byAccount = knownDevice ? "sign-in device " + SessionTokenHash(*deviceToken) + " " + publisher->name
                                : "sign-in account " + NameKey(name);
        wait = signIns_.Take(byClient, WindowLimit(kSignInFailures, kSignInWindow, now));
        // The account's slot is taken only if the address has one left, so a locked address does
        // not lengthen the account's delay. After five failures within 300 s the sixth attempt
        // gets no further than this.
        if (wait.count() == 0) {
            wait = signIns_.Take(byAccount, knownDevice ? WindowLimit(kSignInFailures, kSignInWindow, now)
                                                        : GrowingDelay(kAccountFreeFailures, kAccountDelayCap, kAccountFailuresForgotten, now));
            // No password is checked in this case, so the address must not be charged.
            if (wait.count() > 0)
                signIns_.GiveBack(byClient);
        }
    } catch (const std::exception& failure) {
        Log(failure.what());
        return respond(ErrorAnswer(503, language, PageError::StoreUnavailable, ""));
    }
    if (wait.count() > 0)
        return respond(Busy(language, PageError::TooManySignIns, WholeSeconds(wait)));
    const auto check = [this, respond, form, language, publisher, byClient, byAccount, knownDevice, deviceToken] {
        try {
            // Unknown names cost as much as known ones, so timing tells no account apart.
            const bool matches = PasswordMatches(publisher ? publisher->passwordHash : unknownPublisherHash_, Field(form, "password"));
            // For an unknown name the comparison ran against a substitute hash; publisher is
            // tested as well, so that no result of it can sign anybody in.
            if (publisher && matches) {
                // Only this attempt's slot is returned: an address with three failures still has
                // three after a success. A known browser's own count is treated alike, while
                // success from an unknown one clears the account's whole count and so ends the
                // growing delay.
                signIns_.GiveBack(byClient);
                if (knownDevice)
                    signIns_.GiveBack(byAccount);
                else
                    signIns_.Forget(byAccount);
                return respond(StartSession(publisher->name, form, deviceToken));
            }
        } catch (const std::exception& failure) {
            Log(failure.what());
            return respond(ErrorAnswer(503, language, PageError::StoreUnavailable, ""));
        }
        // An unknown name and a wrong password get the same page, and both slots stay taken.
        respond(PageAnswer(403, SignInPage(language, Field(form, "ver"), SignInNote::Failed, access_.openSignUp)));
    };
    if (!slowWork_.Submit(check)) {
        try {
            // The check did not run, so both slots go back. If that fails it is only logged, since
            // the busy answer has to be sent all the same.
            signIns_.GiveBack(byClient);
            signIns_.GiveBack(byAccount);
        } catch (const DatabaseError& failure) {
            Log(failure.what());
        }
        respond(Busy(language, PageError::Busy, std::chrono::seconds(5)));
    }
}

void BookService::SignUp(const HttpRequest& request, HttpRespond respond)
{
    const FormFields form = ParseFormBody(request.body);
    const PageLanguage language = LanguageOf(request, form);
    const std::string name = Field(form, "name");
    const std::string password = Field(form, "password");
    // Mistakes in the form are answered before the throttle is asked, so correcting them uses up
    // none of the hourly sign-ups.
    if (!IsPublisherName(name))
        return respond(ErrorAnswer(400, language, PageError::BadPublisherName, name));
    if (!IsAcceptablePassword(password))
        return respond(ErrorAnswer(400, language, PageError::WeakPassword, ""));
    if (password != Field(form, "again"))
        return respond(ErrorAnswer(400, language, PageError::PasswordsDiffer, ""));
    if (!StoreIntact(language, respond))
        return;
    const std::string byClient = ClientOf(request);
    const auto now = LoginThrottle::Clock::now();
    if (const std::chrono::seconds wait = signUps_.Wait(byClient, now); wait.count() > 0)
        return respond(Busy(language, PageError::TooManySignIns, wait));
    // The throttle serves as a plain counter: an attempt is entered as a failure before its
    // outcome is known, so a name that turns out to be taken uses up one of the five too.
    signUps_.Failed(byClient, now);
    const auto make = [this, respond, form, language, name, password, deviceToken = DeviceTokenOf(request)] {
        try {
            // Hashing is the slow part and therefore sits in the job. AddPublisher itself settles
            // who gets a name when two ask for it at once; a look beforehand could not.
            if (!accounts_.AddPublisher(name, HashPassword(password)))
                return respond(ErrorAnswer(409, language, PageError::NameTaken, name));
            respond(StartSession(name, form, deviceToken));
        } catch (const std::exception& failure) {
            Log(failure.what());
            respond(ErrorAnswer(503, language, PageError::StoreUnavailable, ""));
        }
    };
    if (!slowWork_.Submit(make))
        respond(Busy(language, PageError::Busy, std::chrono::seconds(5)));
}

// Both tokens go to the browser as they are and to the store as hashes. The rows are written
// before the cookies are made, so a failing store throws to the caller and no cookie without a
// session is sent.
HttpResponse BookService::StartSession(const std::string& publisher, const FormFields& form, std::optional<std::string> deviceToken)
{
    const std::string token = NewSessionToken();
    accounts_.AddSession(SessionTokenHash(token), publisher, std::chrono::system_clock::now() + access_.sessionLength);
    // A browser that already has a token keeps it, and so stays known to other accounts it has
    // signed in to.
    if (!deviceToken)
        deviceToken = NewSessionToken();
    accounts_.RememberDevice(SessionTokenHash(*deviceToken), publisher);
    HttpResponse response = Redirect(PageAddress("bookinfo.jsp", LanguageOfCharset(Field(form, "enc")), Field(form, "ver")));
    // Two headers, because each Set-Cookie carries one cookie.
    response.headers.emplace_back("Set-Cookie", SessionCookieValue(token, access_.sessionLength, access_.behindHttps));
    response.headers.emplace_back("Set-Cookie", SessionCookieValue(*deviceToken, kDeviceCookieAge, access_.behindHttps, kDeviceCookie));
    response.signedIn = publisher;
    return response;
}

HttpResponse BookService::SignOut(const HttpRequest& request)
{
    const FormFields form = ParseFormBody(request.body);
    const PageLanguage language = LanguageOf(request, form);
    if (const std::optional<std::string> token = SessionTokenOf(request)) {
        // A failure is only logged, so the browser's cookie is cleared in any case.
        try {
            accounts_.EndSession(SessionTokenHash(*token));
        } catch (const DatabaseError& failure) {
            Log(failure.what());
        }
    }
    HttpResponse response = PageAnswer(200, SignInPage(language, Field(form, "ver"), SignInNote::SignedOut, access_.openSignUp));
    // An age of zero makes the browser drop the session cookie. The device cookie is left alone,
    // so the next sign-in from here still counts as coming from a known browser.
    response.headers.emplace_back("Set-Cookie", SessionCookieValue("", std::chrono::seconds(0), access_.behindHttps));
    return response;
}
