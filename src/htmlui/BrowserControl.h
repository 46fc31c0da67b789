#pragma once

#include "foundation/FormPage.h"
#include "htmlui/PageSource.h"

#include <string>

// One browser control as the command protocol sees it: its page, and the window that hosts it.
class BrowserControl : public FormPage {
public:
    // Closes the window that hosts the control (a popup's modal display ends; the main window ends the program).
    virtual void CloseHostWindow() = 0;
    // True when the hosting window is a popup page window.
    virtual bool InPopupWindow() const = 0;
    // The hosting popup window's status text; nothing for the main window.
    virtual void SetHostStatus(const std::string& text) = 0;
    // Loads a page: a local file path, a file:// URL or an http:// URL.
    virtual void Navigate(const std::string& url) = 0;
};

// Receives the two navigation events of every browser control.
class NavigationHandler {
public:
    virtual ~NavigationHandler() = default;
    // A command URL (or a submission to the book service) whose navigation was cancelled;
    // `from` is the source of the page that asked for it.
    virtual void HandleBeforeNavigate(BrowserControl& control, const std::string& url, PageSource from) = 0;
    // A completed document of the control, from `source`.
    virtual void HandleDocumentComplete(BrowserControl& control, const std::string& url, PageSource source) = 0;
};
