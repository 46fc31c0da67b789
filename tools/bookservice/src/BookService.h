#pragma once

#include "BackgroundWork.h"
#include "HostRule.h"
#include "HttpServer.h"
#include "IssueQueue.h"
#include "LoginThrottle.h"
#include "Pages.h"
#include "ProgramStore.h"
#include "SharedCounts.h"

#include <string>
#include <variant>

class AccountStore;
class ProgramIssuer;

struct ServiceLimits {
    HttpLimits http;
    unsigned workers = 2;
    std::size_t queueCapacity = 8;
    std::size_t issuesPerClient = 2;
    std::chrono::seconds repeatWindow{600};  // a repeated submission within it gets the same program
};

// How publishers reach the service and sign in.
struct AccessSettings {
    bool openSignUp = false;   // anyone may make an account on signup.jsp
    bool behindHttps = false;  // clients use https (a TLS proxy in front): Secure cookies, https origins
    std::string trustedProxy;  // requests from this address name their client in X-Forwarded-For
    std::chrono::hours sessionLength{12};
};

// The reference book service: bookinfo.jsp (the form), perform.jsp (issues a program file),
// /download?file=<name> (hands it out from the store), password.jsp (an application's keystore
// password) and export.jsp (its key as PKCS#12) for the signed-in owner of the application id, and the account pages login.jsp,
// signup.jsp and logout.jsp. Issues run on the issue queue, password checks and key exports on
// a thread of their own; every other answer is made at once on the server's polling threads.
class BookService {
public:
    BookService(ProgramIssuer& issuer, ProgramStore& store, AccountStore& accounts, HostRule hosts,
                const ServiceLimits& limits, AccessSettings access, AccessLogger logger = {});
    ~BookService();
    BookService(const BookService&) = delete;
    BookService& operator=(const BookService&) = delete;

    // Starts serving on address:port (port 0 picks a free one); the port, or -1.
    int Start(const std::string& address, int port);
    void Stop();

private:
    std::optional<HttpResponse> CheckHead(const HttpRequest& head) const;
    void Handle(const HttpRequest& request, HttpRespond respond);
    std::optional<std::string> SignedIn(const HttpRequest& request);
    std::string ClientOf(const HttpRequest& request) const;
    HttpResponse Download(const HttpRequest& request, const std::string& publisher);
    // The publisher's own application, or the refusal that does not tell whether it exists.
    std::variant<StoredApp, HttpResponse> OwnedApp(const std::string& appId, const std::string& publisher, PageLanguage language);
    HttpResponse ShowPassword(const HttpRequest& request, const std::string& publisher);
    void ExportKey(const HttpRequest& request, const std::string& publisher, HttpRespond respond);
    void Perform(const HttpRequest& request, const std::string& publisher, HttpRespond respond);
    void SignIn(const HttpRequest& request, HttpRespond respond);
    void SignUp(const HttpRequest& request, HttpRespond respond);
    HttpResponse SignOut(const HttpRequest& request);
    // Signs publisher in; the browser's device token (a new one when it has none) is remembered
    // for the account.
    HttpResponse StartSession(const std::string& publisher, const FormFields& form, std::optional<std::string> deviceToken);
    // The store is still the one the service opened: else no one is signed in or up, the
    // refusal is answered and the operator told why.
    bool StoreIntact(PageLanguage language, const HttpRespond& respond);

    ProgramIssuer& issuer_;
    ProgramStore& store_;
    AccountStore& accounts_;
    HostRule hosts_;
    AccessSettings access_;
    std::size_t headLimit_;
    std::size_t bodyLimit_;
    std::string unknownPublisherHash_;
    SharedCounts signIns_;
    LoginThrottle signUps_;
    BackgroundWork slowWork_;
    IssueQueue queue_;
    HttpServer server_;
};
