#include "htmlui/TMyWebBrowser.h"

#include "htmlui/FormBinding.h"
#include "foundation/QtText.h"
#include "project/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/ErrorReporting.h"
#include "foundation/Text.h"

#include <QDesktopServices>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {

const QByteArray kCommandScheme = QByteArrayLiteral("browser");

// Command URLs never load: every one is cancelled before it could reach this handler. It exists
// so that the engine treats the scheme as navigable and asks the page first.
class CommandSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

// Remembers, in the application's own world, which form was submitted last and by which
// button, so that a held submission can be sent again unchanged.
const char* const kSubmitRecorder = R"JS(
document.addEventListener("submit", function (event) {
  window.__folvaneLastSubmit = {form: event.target, submitter: event.submitter || null};
}, true);
)JS";

const char* const kResubmitScript = R"JS(
(function () {
  var last = window.__folvaneLastSubmit;
  if (!last || !last.form || !last.form.isConnected) return false;
  var button = last.submitter && last.submitter.isConnected ? last.submitter : null;
  if (button) last.form.requestSubmit(button); else last.form.requestSubmit();
  return true;
})()
)JS";

QWebEngineProfile* SharedProfile()
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    if (!profile->urlSchemeHandler(kCommandScheme))
        profile->installUrlSchemeHandler(kCommandScheme, new CommandSchemeHandler(profile));
    return profile;
}

QUrl ToUrl(const std::string& text)
{
    const QString url = ToQt(text);
    if (url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(url);
    return QUrl::fromLocalFile(url);
}

std::string UrlText(const QUrl& url)
{
    return ToStd(url.toString());
}

}

BrowserPage::BrowserPage(TMyWebBrowser& owner, QObject* parent)
    : QWebEnginePage(SharedProfile(), parent), owner_(owner)
{
    QWebEngineScript recorder;
    recorder.setName(QStringLiteral("folvane-submit-recorder"));
    recorder.setSourceCode(QString::fromLatin1(kSubmitRecorder));
    recorder.setWorldId(QWebEngineScript::ApplicationWorld);
    recorder.setInjectionPoint(QWebEngineScript::DocumentCreation);
    recorder.setRunsOnSubFrames(true);
    scripts().insert(recorder);
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool)
{
    return owner_.HandleBeforeNavigate(UrlText(url), type);
}

TMyWebBrowser::TMyWebBrowser(QWidget* owner, AppState& state, BrowserHost& host)
    : QWebEngineView(owner), state_(state), host_(host), page_(new BrowserPage(*this, this)), document_(*page_)
{
    setPage(page_);
    SetScrollable(true);
    connect(page(), &QWebEnginePage::linkHovered, this, &TMyWebBrowser::StatusTextChange);
    connect(page(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok)
            HandleDocumentComplete(UrlText(page()->url()));
    });
}

void TMyWebBrowser::RegisterUrlScheme()
{
    QWebEngineUrlScheme scheme(kCommandScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void TMyWebBrowser::SetScrollable(bool value)
{
    settings()->setAttribute(QWebEngineSettings::ShowScrollBars, value);
}

void TMyWebBrowser::Navigate(const std::string& url)
{
    load(ToUrl(url));
}

void TMyWebBrowser::OpenInNewWindow(const std::string& url)
{
    QDesktopServices::openUrl(ToUrl(url));
}

std::string TMyWebBrowser::LocationUrl() const
{
    return UrlText(page()->url());
}

void TMyWebBrowser::Dispatch(const std::function<void()>& handler)
{
    RunReportingErrors(handler);
}

void TMyWebBrowser::HandleLater(const std::string& url, const std::function<void()>& after)
{
    // Nothing may wait inside the engine's question: the handler runs once it has been answered.
    QTimer::singleShot(0, this, [this, url, after] {
        Dispatch([&] {
            if (handler_)
                handler_->HandleBeforeNavigate(*this, url);
        });
        if (after)
            after();
    });
}

bool TMyWebBrowser::HandleBeforeNavigate(const std::string& url, QWebEnginePage::NavigationType type)
{
    if (ContainsNoCase(url, "Browser:")) {
        HandleLater(url, {});
        return false;
    }
    if (!ContainsNoCase(url, "perform.jsp"))
        return true;
    if (approvedSubmission_ == url) {
        approvedSubmission_.clear();
        return true;
    }
    // The submitting page's fields must reach the project from the page as it stands:
    // hold the navigation, let the protocol read the page, then send it again.
    HandleLater(url, [this, url, type] { ResubmitApproved(url, type); });
    return false;
}

void TMyWebBrowser::ResubmitApproved(const std::string& url, QWebEnginePage::NavigationType type)
{
    approvedSubmission_ = url;
    if (type != QWebEnginePage::NavigationTypeFormSubmitted) {
        load(ToUrl(url));
        return;
    }
    page()->runJavaScript(QString::fromLatin1(kResubmitScript), QWebEngineScript::ApplicationWorld, [this, url](const QVariant& sent) {
        if (!sent.toBool())
            load(ToUrl(url));
    });
}

void TMyWebBrowser::HandleDocumentComplete(const std::string& url)
{
    Dispatch([&] {
        if (handler_)
            handler_->HandleDocumentComplete(*this, url);
    });
    lastCompletedUrl_ = url;
    emit DocumentCompleted(QString::fromStdString(url));
}

void TMyWebBrowser::CollectFields()
{
    if (FormBinding::Collect(document_, state_.Project))
        SaveProject(state_);
}

void TMyWebBrowser::FillFields()
{
    FormBinding::Fill(document_, state_.Project);
}

std::string TMyWebBrowser::GetFieldValue(const std::string& id)
{
    return FormBinding::FieldValue(document_, id);
}

void TMyWebBrowser::SetElementHtml(const std::string& id, const std::string& html)
{
    FormBinding::SetElementHtml(document_, id, html);
}

void TMyWebBrowser::CloseHostWindow()
{
    host_.CloseWindow();
}

bool TMyWebBrowser::InPopupWindow() const
{
    return host_.IsPopupWindow();
}

void TMyWebBrowser::SetHostStatus(const std::string& text)
{
    host_.SetStatus(text);
}
