/*
 * Builds a popup window of fixed size, with a browser control in a sunken frame above a status
 * bar, and runs it modally. A caller first gives it a page through ShowDialogPage or ShowPage,
 * then calls ShowModal, which returns when the window closes. ShowDialogPage takes away the status
 * bar and scroll bars and ShowPage does not bring them back, so each kind of window needs an
 * object of its own.
 */
#include "htmlui/TFormBrowser.h"

#include "foundation/QtText.h"
#include "foundation/StatusText.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

// The widgets are children of the window, and Qt deletes them with it. The handler is passed on by
// address and called on later navigations, so it must outlive the window.
TFormBrowser::TFormBrowser(QWidget* owner, AppState& state, NavigationHandler& handler)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormBrowser"));
    setWindowTitle(QStringLiteral("Folvane"));
    setFixedSize(624, 442);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panelBrowser_ = new QFrame(this);
    panelBrowser_->setObjectName(QStringLiteral("PanelBrowser"));
    panelBrowser_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panelBrowser_);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    popupBrowser_ = new TMyWebBrowser(panelBrowser_, state, *this);
    popupBrowser_->SetNavigationHandler(&handler);
    panelLayout->addWidget(popupBrowser_);
    layout->addWidget(panelBrowser_, 1);

    statusBar1_ = new QStatusBar(this);
    statusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar1_->setSizeGripEnabled(false);
    statusBar1_->setFixedHeight(19);
    statusPanel_ = new QLabel(statusBar1_);
    // Status text can come from a link in a page, so the label must not read it as markup.
    statusPanel_->setTextFormat(Qt::PlainText);
    statusBar1_->addWidget(statusPanel_, 1);
    layout->addWidget(statusBar1_);
    // The page has the keyboard focus and keeps Esc to itself; a dialog closes on it all the same.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Window scope lets the shortcut fire while a child widget, such as the page, has the focus.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);
}

void TFormBrowser::SetPage(const std::string& url, const std::string& title, int width, int height)
{
    setWindowTitle(ToQt(title));
    // The sizes are the window's outer size; the title bar takes its part of the height.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // With a height of 442 and a title bar of 24, the inside is 418 high. The lower bound of 1
    // covers sizes that are zero, negative or smaller than the title bar.
    setFixedSize(std::max(width, 1), std::max(height - titleBar, 1));
    popupBrowser_->Navigate(url);
}

void TFormBrowser::ShowDialogPage(const std::string& url, const std::string& title, int width, int height)
{
    statusBar1_->hide();
    popupBrowser_->SetScrollable(false);
    SetPage(url, title, width, height);
}

void TFormBrowser::ShowPage(const std::string& url, const std::string& title, int width, int height)
{
    SetPage(url, title, width, height);
}

void TFormBrowser::ShowModal()
{
    if (isVisible())
        return;   // a popup command from its own page re-navigates it in place
    if (!shownBefore_) {
        const QRect desktop = screen()->geometry();
        // On a 1920 by 1080 screen, a 624 by 442 window goes to 648, 319. A window larger than the
        // screen starts at 0, which keeps its title bar in reach.
        move(std::max((desktop.width() - width()) / 2, 0), std::max((desktop.height() - height()) / 2, 0));
        shownBefore_ = true;
    }
    // Runs a nested event loop, so the caller goes on only after the window has closed.
    exec();
}

void TFormBrowser::SetStatus(const std::string& text)
{
    statusPanel_->setText(ToQt(StatusPanelText(text)));
}

std::string TFormBrowser::StatusText() const
{
    return ToStd(statusPanel_->text());
}

bool TFormBrowser::StatusBarShown() const
{
    // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
    // window is not yet on screen.
    return !statusBar1_->isHidden();
}
