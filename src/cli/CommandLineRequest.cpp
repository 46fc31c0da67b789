/*
 * Requests a program file for each project from a web service and adopts it into the project. The
 * run settles one service address, then each project goes through the same path: sign in, fetch
 * the request form, post it, download the issued file, store it and record its reference. Each
 * step needs the one before it, because the form's address, the reference and the download link
 * are read from the pages the service returns. The network session and the signed-in account are
 * shared between projects, so consecutive projects of one account sign in once. A failure becomes
 * that project's outcome with a cause.
 */
#include "cli/CommandLineRequest.h"

#include "cli/BuildArguments.h"
#include "cli/ProjectBatch.h"
#include "cli/BuildInterruption.h"
#include "cli/BuildResultLine.h"
#include "cli/ConsoleBuildPorts.h"
#include "cli/ServicePages.h"
#include "foundation/AppState.h"
#include "foundation/AtomicFile.h"
#include "foundation/ErrorBox.h"
#include "foundation/FileTests.h"
#include "foundation/Language.h"
#include "foundation/Text.h"
#include "htmlui/PageSource.h"
#include "project/KeystorePasswords.h"
#include "project/ProjectFile.h"
#include "project/ProjectRules.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr int kWrongCommandLine = 2;
// An issue makes a program file, which may take the service a while on a busy day.
constexpr int kAnswerTimeoutMs = 300'000;
// Read once and removed from the environment in the constructor of CommandLineRequest.
const char* const kPasswordVariable = "FOLVANE_SERVICE_PASSWORD";
// Looked up in the project first, then in the configuration.
const char* const kAccountKey = "service_account";

// Why a request failed, for scripts.
namespace cause {
const char* const kSignInRefused = "sign_in_refused";
const char* const kRefused = "refused";
const char* const kUnreachable = "unreachable";
const char* const kNoAccount = "no_account";
const char* const kNoPassword = "no_password";
const char* const kDownloadFailed = "download_failed";
const char* const kCancelled = "cancelled";
const char* const kError = "error";
}

// The two failure kinds stay apart here: status 0 with an error text means no HTTP answer came,
// while a 404 or 500 leaves error empty and is judged by its status and page.
struct Answer {
    int status = 0;
    std::string url;    // where the answer came from, after redirects
    std::string body;
    std::string error;  // the network's complaint; empty when an answer came
};

// One publisher's visit: cookies kept between its requests, redirects followed, TLS verified.
class ServiceSession {
public:
    // Redirects are followed except from https to http, so a request that starts encrypted is not
    // continued in the clear.
    ServiceSession() { network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy); }

    Answer Get(const std::string& url) { return Wait(network_.get(Request(url))); }
    Answer Post(const std::string& url, const std::string& body)
    {
        QNetworkRequest request = Request(url);
        // Qt sends the body as given, so callers must pass text that is already form-encoded.
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        return Wait(network_.post(request, QByteArray::fromStdString(body)));
    }

private:
    static QNetworkRequest Request(const std::string& url)
    {
        QNetworkRequest request(QUrl(QString::fromStdString(url)));
        // The limit counts time without transferred bytes, not the whole duration; a slow download
        // that keeps moving is not cut off.
        request.setTransferTimeout(kAnswerTimeoutMs);
        return request;
    }

    // Turns Qt's asynchronous reply into a blocking call by running a local event loop until the
    // reply finishes. It takes ownership of the reply.
    static Answer Wait(QNetworkReply* reply)
    {
        // Declared before the loop and the timer so that it is destroyed after them; the timer's
        // handler uses the reply.
        const std::unique_ptr<QNetworkReply> owned(reply);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A termination signal ends the wait at once.
        QTimer poll;
        // The abort makes the reply emit finished, which quits the loop, so an interrupted wait
        // returns by the same path as a completed one. Callers must check the signal themselves to
        // tell the two apart.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (BuildInterruption::Signal())
                reply->abort();
        });
        poll.start(100);
        // A reply that has already finished will not emit the signal again, and entering the loop
        // then would wait forever.
        if (!reply->isFinished())
            loop.exec();
        Answer answer;
        // Without an HTTP answer the attribute is an invalid variant, which converts to 0.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.url = reply->url().toString().toStdString();
        answer.body = reply->readAll().toStdString();
        // An error status with a page is the service's answer; no page at all is the network's failure.
        if (reply->error() != QNetworkReply::NoError && answer.status == 0)
            answer.error = reply->errorString().toStdString();
        return answer;
    }

    QNetworkAccessManager network_;
};

// Follows the rules for relative links: a page at /a/bookinfo.jsp with the link perform.jsp gives
// /a/perform.jsp, and a link that is already absolute stays as it is.
std::string Resolve(const std::string& base, const std::string& link)
{
    return QUrl(QString::fromStdString(base)).resolved(QUrl(QString::fromStdString(link))).toString().toStdString();
}

// Reads a line from the terminal without showing it; nothing when there is no terminal.
std::optional<std::string> AskOnTerminal(const std::string& prompt)
{
    // The controlling terminal is opened directly, so the question works even when standard input
    // or output is redirected, and the prompt does not mix with the results on standard output.
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return std::nullopt;
    termios before{};
    if (!::isatty(tty) || ::tcgetattr(tty, &before) != 0) {
        ::close(tty);
        return std::nullopt;
    }
    termios quiet = before;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // With echo off the Enter key would leave the cursor on the prompt's line; this flag still
    // echoes the newline.
    quiet.c_lflag |= ECHONL;
    ::tcsetattr(tty, TCSAFLUSH, &quiet);
    [[maybe_unused]] const ssize_t shown = ::write(tty, prompt.data(), prompt.size());
    std::string line;
    char c = 0;
    // A newline, the end of input or a failed read ends the line, and the characters read so far
    // are kept. The loop has no early return, so the terminal settings are restored in each case.
    while (::read(tty, &c, 1) == 1 && c != '\n')
        line += c;
    ::tcsetattr(tty, TCSAFLUSH, &before);
    ::close(tty);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // May be empty, which differs from the missing value returned without a terminal; SignIn
    // treats both as no password.
    return line;
}

// Lives for one run and holds what its projects share: the service address, the password from the
// environment and the session.
class CommandLineRequest {
public:
    CommandLineRequest(const BuildArguments& arguments, AppState& state) : arguments_(arguments), state_(state)
    {
        const char* password = std::getenv(kPasswordVariable);
        // Copied before the variable is removed, since the pointer from getenv need not stay valid
        // after that.
        environmentPassword_ = password ? password : "";
        // Only this program reads it; the tools it might start never see it.
        ::unsetenv(kPasswordVariable);
        // Only what the request keeps is written to config.ini, not the defaults taken at the start.
        state_.Config.LoadFromText(state_.Config.ToText());
    }

    int Run()
    {
        if (!IsExistingFolder(state_.AppDir))
            return Refuse(Text("cli_no_app_dir") + state_.AppDir);
        // Must be set before the first project, because SignIn and RequestProject both start from
        // this address.
        infoPage_ = ServiceAddress();
        if (infoPage_.empty())
            return Refuse(Text("request_no_service"));
        const QUrl url(QString::fromStdString(infoPage_));
        // An address without a scheme, such as host/books, is refused here for the whole run
        // instead of failing in each project.
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) || url.host().isEmpty())
            return Refuse(Text("request_bad_service") + infoPage_);
        return RunProjectBatch(arguments_.projects, arguments_.json, [this](const std::string& project) {
            const RequestOutcome outcome = RequestProject(project);
            return ProjectLine{JsonRequestLine(outcome), outcome.programFile, !outcome.error.empty()};
        });
    }

private:
    std::string Text(const char* key) const { return state_.GetLangText(key); }

    static int Refuse(const std::string& message)
    {
        std::cerr << message << '\n';
        return kWrongCommandLine;
    }

    // The information page the window's request button opens, with the version and language it adds.
    std::string ServiceAddress() const
    {
        // The service named in the arguments wins; otherwise the first link in the language's page
        // of the application folder, then the first installed link. An empty result means none was
        // found.
        std::string address = arguments_.service;
        if (address.empty()) {
            const std::string page = state_.AppDir + "lang/folvanedesk_" + LanguageSuffix(state_.Config.GetValue("AppCharset")) + ".html";
            const std::vector<std::string> links = BookServiceLinks(ReadWholeFileOrNothing(page).value_or(""));
            const std::vector<std::string> installed = InstalledBookServiceLinks(state_.AppDir);
            address = !links.empty() ? links.front() : !installed.empty() ? installed.front() : std::string();
        } else if (!ContainsNoCase(address, "bookinfo.jsp")) {
            // Both host/books and host/books/ become host/books/bookinfo.jsp.
            address += address.ends_with('/') ? "bookinfo.jsp" : "/bookinfo.jsp";
        }
        if (address.empty())
            return {};
        // An address that already has a query is extended with an ampersand; otherwise the
        // question mark starts one.
        return address + (Contains(address, "?") ? "&" : "?") + "ver=" + FormEncode(state_.AppVersion) + "&enc="
            + FormEncode(state_.Config.GetValue("AppCharset"));
    }

    RequestOutcome RequestProject(const std::string& project)
    {
        RequestOutcome outcome;
        outcome.project = project;
        ProgressLines lines(std::cerr, fs::path(project).filename().string());
        // Prints the complaint and fills the shared outcome, then returns a copy, so each failing
        // step can end the method in one statement.
        const auto fail = [&](const std::string& message, const char* why) {
            lines.Print(message);
            outcome.error = message;
            outcome.cause = why;
            outcome.seconds = lines.Seconds();
            return outcome;
        };
        try {
            // Each project loads into its own copy, so one project's values do not reach the next.
            // Passwords to be kept go to state_ instead.
            AppState state = state_;
            const std::optional<std::string> bytes = ReadWholeFileOrNothing(project);
            if (!bytes)
                return fail(Text("cli_project_unreadable") + project, cause::kRefused);
            state.Project.LoadFromFile(project, LegacyCodePageOf(state.Config.GetValue("AppCharset")));
            // A NUL byte marks a binary file, which could otherwise happen to parse as name=value
            // lines.
            if (bytes->find('\0') != std::string::npos || !HasApplicationId(state.Project))
                return fail(Text("cli_not_project") + project, cause::kRefused);
            const std::string appid = state.Project.GetValue("appid");
            lines.SetBook(appid);

            std::string account = state.Project.GetValue(kAccountKey);
            if (account.empty())
                account = state.Config.GetValue(kAccountKey);
            if (account.empty())
                return fail(Text("request_no_account"), cause::kNoAccount);
            if (const auto problem = SignIn(account, lines))
                return fail(problem->first, problem->second);

            // The form as the window's popup opens it.
            Answer info = session_->Get(infoPage_);
            // Checked before the network error, because the abort after a signal also produces one
            // and would be reported as an unreachable service.
            if (BuildInterruption::Signal())
                return fail(Text("request_cancelled"), cause::kCancelled);
            if (!info.error.empty())
                return fail(WithArguments(Text("request_unreachable"), {infoPage_, info.error}), cause::kUnreachable);
            const std::optional<HtmlForm> form = FormWithAction(info.body, "perform.jsp");
            if (!form)
                return fail(Text("request_no_form") + info.url + Words(info.body), cause::kRefused);
            lines.Print(WithArguments(Text("request_sending"), {appid}));
            // The action is resolved against the address the form really came from, which after a
            // redirect can differ from infoPage_.
            const Answer result = session_->Post(Resolve(info.url, form->action), RequestFormBody(*form, state.Project));
            if (BuildInterruption::Signal())
                return fail(Text("request_cancelled"), cause::kCancelled);
            if (!result.error.empty())
                return fail(WithArguments(Text("request_unreachable"), {infoPage_, result.error}), cause::kUnreachable);
            const std::string reference = InputValue(result.body, "sn");
            if (result.status != 200 || reference.empty())
                return fail(Text("request_refused") + PageWords(result.body), cause::kRefused);
            // The reference comes from the service's page and becomes part of a file path below,
            // so its file name must be plain first.
            if (!IsPlainName(ProgramFileNameOf(reference)))
                return fail(Text("request_no_reference") + reference, cause::kRefused);

            std::string download;
            for (const std::string& link : LinksIn(result.body)) {
                if (ContainsNoCase(link, "download")) {
                    download = Resolve(result.url, link);
                    break;
                }
            }
            // Without a link the empty answer has status 0 and fails the next test, so both cases
            // share one complaint.
            const Answer file = download.empty() ? Answer{} : session_->Get(download);
            // The file must carry FVM1 in bytes 32 to 35, hence at least 36 bytes. An error page
            // sent with status 200 fails here. The size is tested first because compare throws
            // when the offset lies beyond the end.
            if (file.status != 200 || file.body.size() < 36 || file.body.compare(32, 4, "FVM1") != 0)
                return fail(Text("request_download_failed") + (download.empty() ? reference : download)
                                + (file.error.empty() ? Words(file.body) : " (" + file.error + ")"),
                            cause::kDownloadFailed);

            // As the window adopts a downloaded program file: saved into the project folder, then
            // the project takes its reference and the replaced file goes.
            EnsureProjectFolder(state);
            outcome.programFile = ProgramFilePathOf(state, reference);
            // Mode 0600 lets only the owner read and write the file.
            WriteFileAtomically(outcome.programFile, file.body, 0600);
            const std::string old = state.Project.GetValue("sn");
            // When the new reference leads to the same path, removing the old file would delete
            // the one just written.
            if (!old.empty() && IsPlainName(ProgramFileNameOf(old)) && ProgramFilePathOf(state, old) != outcome.programFile)
                std::remove(ProgramFilePathOf(state, old).c_str());
            state.Project.SetValue("sn", reference);
            SaveProjectValue(state, project, "sn");
            outcome.reference = reference;
            lines.Print(WithArguments(Text("request_issued"), {reference, outcome.programFile}));

            // The keystore password is shown at the id's first issue only.
            const std::string password = TextOfClass(result.body, "secret");
            outcome.newKey = !password.empty();
            if (outcome.newKey) {
                outcome.passwordKey = KeystorePasswordKeyFor(state_.Config, appid, password);
                if (state_.Config.GetValue(outcome.passwordKey) != password) {
                    // Written to the shared state, so later projects of the run see it too; an
                    // unchanged password causes no save.
                    state_.Config.SetValue(outcome.passwordKey, password);
                    state_.SaveConfig();
                }
                lines.Print(WithArguments(Text("request_password_kept"), {outcome.passwordKey, state_.ConfigPath()}));
            } else {
                lines.Print(Text("request_same_key"));
            }
        } catch (const std::exception& error) {
            // Exceptions end here as this project's failure rather than leaving through the
            // batch's callback.
            return fail(ErrorBoxText(error.what()), cause::kError);
        }
        outcome.seconds = lines.Seconds();
        return outcome;
    }

    // The page's own words on a line of their own, when it has any.
    static std::string Words(const std::string& page)
    {
        const std::string words = PageWords(page);
        return words.empty() ? std::string() : "\n" + words;
    }

    // Signs in as `account` unless this session already did; the complaint and its cause otherwise.
    std::optional<std::pair<std::string, const char*>> SignIn(const std::string& account, ProgressLines& lines)
    {
        // Only the latest account is remembered: projects of accounts A, B, A sign in three times.
        if (session_ && signedInAs_ == account)
            return std::nullopt;
        // A fresh session drops the previous account's cookies. The name is cleared with it and
        // set again only on success, so after a failure the next project signs in anew.
        session_ = std::make_unique<ServiceSession>();
        signedInAs_.clear();
        std::string password = environmentPassword_;
        if (password.empty()) {
            const std::optional<std::string> typed =
                AskOnTerminal(WithArguments(Text("request_password_prompt"), {account, infoPage_.substr(0, infoPage_.find('?'))}));
            if (!typed || typed->empty())
                return std::pair{Text("request_no_password"), cause::kNoPassword};
            password = *typed;
        }
        lines.Print(WithArguments(Text("request_signing_in"), {account, infoPage_.substr(0, infoPage_.find('?'))}));
        const Answer first = session_->Get(infoPage_);
        if (BuildInterruption::Signal())
            return std::pair{Text("request_cancelled"), cause::kCancelled};
        if (!first.error.empty())
            return std::pair{WithArguments(Text("request_unreachable"), {infoPage_, first.error}), cause::kUnreachable};
        const std::optional<HtmlForm> form = SignInForm(first.body);
        if (!form) {
            // A service without accounts shows its form at once.
            if (FormWithAction(first.body, "perform.jsp")) {
                // Recorded as signed in although no password was sent, so later projects of this
                // account skip the check.
                signedInAs_ = account;
                return std::nullopt;
            }
            return std::pair{Text("request_no_form") + first.url + Words(first.body), cause::kRefused};
        }
        const Answer signedIn = session_->Post(Resolve(first.url, form->action), SignInFormBody(*form, account, password));
        if (!signedIn.error.empty())
            return std::pair{WithArguments(Text("request_unreachable"), {infoPage_, signedIn.error}), cause::kUnreachable};
        // Status 200 alone proves nothing, as a refused password may simply bring the sign-in form
        // back. Success needs that form gone and the request form present.
        if (signedIn.status != 200 || SignInForm(signedIn.body) || !FormWithAction(signedIn.body, "perform.jsp"))
            return std::pair{Text("request_sign_in_refused") + PageWords(signedIn.body), cause::kSignInRefused};
        signedInAs_ = account;
        return std::nullopt;
    }

    // Both references belong to the caller and must outlive this object.
    const BuildArguments& arguments_;
    AppState& state_;
    std::string environmentPassword_;
    std::string infoPage_;
    // Created by SignIn; RequestProject uses it only after SignIn returned no complaint.
    std::unique_ptr<ServiceSession> session_;
    std::string signedInAs_;
};

}

// The caller's state is changed: newly issued keystore passwords are added to its configuration
// and saved.
int RunCommandLineRequest(const BuildArguments& arguments, AppState& state)
{
    return CommandLineRequest(arguments, state).Run();
}
