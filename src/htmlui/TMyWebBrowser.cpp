#include "htmlui/TMyWebBrowser.h"

#include "htmlui/CommandWords.h"
#include "htmlui/FormBinding.h"
#include "htmlui/UnreachablePage.h"
#include "htmlui/WebPageSource.h"
#include "foundation/QtText.h"
#include "project/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/ErrorReporting.h"
#include "foundation/Text.h"

#include <QDesktopServices>
#include <QDropEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWebEngineLoadingInfo>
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
    if (url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl(url);
    // "file://" + a path, as the pages' dialog links are made: the path is taken as it is, so an
    // application folder whose name holds "#", "?" or "%" still reaches its pages.
    const QLatin1String localPrefix("file://");
    if (url.startsWith(localPrefix, Qt::CaseInsensitive) && url.size() > localPrefix.size() && url[localPrefix.size()] == QLatin1Char('/'))
        return QUrl::fromLocalFile(url.mid(localPrefix.size()));
    if (url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(url);
    return QUrl::fromLocalFile(url);
}

std::string UrlText(const QUrl& url)
{
    return ToStd(url.toString());
}

FormBinding::KeyFilter KeysExchangedBy(PageSource source)
{
    return [source](const std::string& key) { return ExchangesKey(source, key); };
}

// The network gave no answer at all (refused, timed out, unknown host, dropped); a server that
// answered with an error status keeps its own page.
bool IsUnreachable(const QWebEngineLoadingInfo& info)
{
    switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
    case QWebEngineLoadingInfo::DnsErrorDomain:
    case QWebEngineLoadingInfo::HttpErrorDomain:
        return info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
    default:
        return false;
    }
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
    connect(page(), &QWebEnginePage::linkHovered, this, [this](const QString& link) {
        emit StatusTextChange(ToQt(LinkStatusText(UrlText(QUrl(link)), state_)));
    });
    connect(page(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok)
            HandleDocumentComplete(UrlText(page()->url()));
    });
    connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (IsUnreachable(info))
            ShowUnreachable(UrlText(info.url()));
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

PageSource TMyWebBrowser::Source() const
{
    return SourceOfPage(page()->url(), state_.AppDir);
}

void TMyWebBrowser::ShowUnreachable(const std::string& address)
{
    // The engine is still ending the failed load: the local page replaces it once that is done.
    const QString html = ToQt(UnreachablePage(address, state_));
    const QUrl base = QUrl::fromLocalFile(ToQt(state_.AppDir + "lang/"));
    QTimer::singleShot(0, this, [this, html, base] { page()->setHtml(html, base); });
}

void TMyWebBrowser::Dispatch(const std::function<void()>& handler)
{
    RunReportingErrors(handler);
}

void TMyWebBrowser::HandleLater(const std::string& url, PageSource from, const std::function<void()>& after)
{
    // Nothing may wait inside the engine's question: the handler runs once it has been answered.
    QTimer::singleShot(0, this, [this, url, from, after] {
        Dispatch([&] {
            if (handler_)
                handler_->HandleBeforeNavigate(*this, url, from);
        });
        if (after)
            after();
    });
}

bool TMyWebBrowser::HandleBeforeNavigate(const std::string& url, QWebEnginePage::NavigationType type)
{
    // The page shown asked for the navigation, unless a server redirected a load: then the asker is
    // that server, never the application folder, whatever page is still shown.
    const auto from = [&] { return type == QWebEnginePage::NavigationTypeRedirect ? PageSource::Elsewhere : Source(); };
    if (ContainsNoCase(url, "Browser:")) {
        HandleLater(url, from(), {});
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
    HandleLater(url, from(), [this, url, type] { ResubmitApproved(url, type); });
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
            handler_->HandleDocumentComplete(*this, url, Source());
    });
    lastCompletedUrl_ = url;
    emit DocumentCompleted(QString::fromStdString(url));
}

void TMyWebBrowser::CollectFields()
{
    const PageSource source = Source();
    if (source == PageSource::Elsewhere)
        return;
    FormBinding::Collect(document_, state_.Project, KeysExchangedBy(source));
}

void TMyWebBrowser::FillFields()
{
    FormBinding::Fill(document_, state_.Project, KeysExchangedBy(Source()));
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

QStringList TMyWebBrowser::DroppedFiles(const QMimeData* data) const
{
    QStringList paths;
    if (!data || !isSignalConnected(QMetaMethod::fromSignal(&TMyWebBrowser::FilesDropped)))
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

void TMyWebBrowser::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedFiles(event->mimeData()).isEmpty())
        return QWebEngineView::dragEnterEvent(event);
    event->acceptProposedAction();
}

void TMyWebBrowser::dragMoveEvent(QDragMoveEvent* event)
{
    if (DroppedFiles(event->mimeData()).isEmpty())
        return QWebEngineView::dragMoveEvent(event);
    event->acceptProposedAction();
}

// The page cannot learn a dropped file's path, so the drop is taken here and the page is only
// asked which field lies under the point.
void TMyWebBrowser::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedFiles(event->mimeData());
    if (paths.isEmpty())
        return QWebEngineView::dropEvent(event);
    event->acceptProposedAction();
    const QPointF point = event->position() / page()->zoomFactor();
    const QString script = QStringLiteral(
        "(function (x, y) {"
        "  for (var e = document.elementFromPoint(x, y); e; e = e.parentElement) {"
        "    if (e.tagName === 'INPUT' && e.type === 'text' && e.id) return e.id;"
        "    if (e.classList && e.classList.contains('pick')) {"
        "      var field = e.querySelector('input[type=text][id]');"
        "      return field ? field.id : '';"
        "    }"
        "  }"
        "  return '';"
        "})(%1, %2)").arg(point.x()).arg(point.y());
    // The receivers read the page in turn, which they cannot do inside this answer: they are told
    // after it, and not at all when the control has gone meanwhile.
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self = QPointer<TMyWebBrowser>(this), paths](const QVariant& id) {
        QTimer::singleShot(0, self, [self, id = id.toString(), paths] { emit self->FilesDropped(id, paths); });
    });
}
