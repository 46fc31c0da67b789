#pragma once

#include "htmlui/BrowserControl.h"

#include <string>

struct AppState;
class BookServiceStarter;
class CommandTarget;

// A popup parameter: the text after the first "name:" up to the next ";", trimmed.
std::string GetParam(const std::string& name, const std::string& url);

// The suffix of a file command: the URL's text after the length of "Browser:file:".
std::string FileCommandSuffix(const std::string& url);

// A whole decimal number, as popup sizes must be; fails with the conversion error otherwise.
int ToInteger(const std::string& text);

// The pages' command links and the book-service exchange, for every browser control.
class CommandProtocol : public NavigationHandler {
public:
    CommandProtocol(AppState& state, CommandTarget& target) : state_(state), target_(target) {}
    // The window starts the local book service on demand; without a starter nothing is started.
    void SetServiceStarter(BookServiceStarter* starter) { starter_ = starter; }

    void HandleBeforeNavigate(BrowserControl& control, const std::string& url, PageSource from) override;
    void HandleDocumentComplete(BrowserControl& control, const std::string& url, PageSource source) override;

private:
    void RunCommand(BrowserControl& control, const std::string& url);
    void OpenPopupPage(BrowserControl& control, const std::string& url);
    void StartService(BrowserControl& control, const std::string& url);

    AppState& state_;
    CommandTarget& target_;
    BookServiceStarter* starter_ = nullptr;
};
