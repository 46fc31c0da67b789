#pragma once

#include "htmlui/TMyWebBrowser.h"

#include <QDialog>

class QFrame;
class QLabel;
class QStatusBar;

// A modal popup window that shows one page: the dialog window (no status bar, no scroll bars)
// or the page window (status bar, scroll bars as the page needs).
class TFormBrowser : public QDialog, public BrowserHost {
    Q_OBJECT
public:
    TFormBrowser(QWidget* owner, AppState& state, NavigationHandler& handler);

    void ShowDialogPage(const std::string& url, const std::string& title, int width, int height);
    void ShowPage(const std::string& url, const std::string& title, int width, int height);
    // Shows the window modally; centred on the desktop the first time, where it was left later.
    void ShowModal();

    void CloseWindow() override { close(); }
    bool IsPopupWindow() const override { return true; }
    void SetStatus(const std::string& text) override;

    TMyWebBrowser& PopupBrowser() { return *popupBrowser_; }
    std::string StatusText() const;
    bool StatusBarShown() const;

private:
    void SetPage(const std::string& url, const std::string& title, int width, int height);

    QFrame* panelBrowser_;
    QStatusBar* statusBar1_;
    QLabel* statusPanel_;
    TMyWebBrowser* popupBrowser_;
    bool shownBefore_ = false;
};
