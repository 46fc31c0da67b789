#pragma once

#include "htmlui/BrowserControl.h"
#include "htmlui/WebDomDocument.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

class QMimeData;
class TMyWebBrowser;
struct AppState;

// The window that hosts a browser control.
class BrowserHost {
public:
    virtual ~BrowserHost() = default;
    virtual void CloseWindow() = 0;
    virtual bool IsPopupWindow() const = 0;
    virtual void SetStatus(const std::string& text) = 0;
};

class BrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    BrowserPage(TMyWebBrowser& owner, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    TMyWebBrowser& owner_;
};

// The browser control of every window: shows the pages, reports before-navigate and
// document-complete to the command protocol, and gives the form binding its document.
class TMyWebBrowser : public QWebEngineView, public BrowserControl {
    Q_OBJECT
public:
    TMyWebBrowser(QWidget* owner, AppState& state, BrowserHost& host);

    // The "browser" URL scheme must be known before the application object exists.
    static void RegisterUrlScheme();

    void SetNavigationHandler(NavigationHandler* handler) { handler_ = handler; }
    void SetScrollable(bool value);
    void Navigate(const std::string& url) override;
    void OpenInNewWindow(const std::string& url);
    std::string LocationUrl() const;
    // Where the page shown now came from.
    PageSource Source() const;
    // The URL of the last document whose completion has been handled.
    const std::string& LastCompletedUrl() const { return lastCompletedUrl_; }

    // Decides at once whether a navigation goes on; commands run after it was cancelled.
    bool HandleBeforeNavigate(const std::string& url, QWebEnginePage::NavigationType type);
    void HandleDocumentComplete(const std::string& url);

    void CollectFields() override;
    void FillFields() override;
    std::string GetFieldValue(const std::string& id) override;
    void SetElementHtml(const std::string& id, const std::string& html) override;

    void CloseHostWindow() override;
    bool InPopupWindow() const override;
    void SetHostStatus(const std::string& text) override;

signals:
    void StatusTextChange(const QString& text);
    void DocumentCompleted(const QString& url);
    // Local files dropped onto the page, with the id of the text field under the drop point (of
    // the field beside the button there; empty elsewhere). While this has a receiver, no dropped
    // file replaces the page, as the engine would do by itself.
    void FilesDropped(const QString& fieldId, const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The local files a drag carries, when this control takes file drops; empty otherwise.
    QStringList DroppedFiles(const QMimeData* data) const;
    void ResubmitApproved(const std::string& url, QWebEnginePage::NavigationType type);

    void Dispatch(const std::function<void()>& handler);
    // Runs the navigation handler for `url` after the engine's question was answered, then `after`.
    void HandleLater(const std::string& url, PageSource from, const std::function<void()>& after);
    // Shows, in place of a page that could not be reached, the local page that says so.
    void ShowUnreachable(const std::string& address);

    AppState& state_;
    BrowserHost& host_;
    NavigationHandler* handler_ = nullptr;
    BrowserPage* page_;
    WebDomDocument document_;
    std::string approvedSubmission_;
    std::string lastCompletedUrl_;
};
