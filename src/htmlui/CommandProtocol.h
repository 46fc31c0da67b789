#pragma once

#include "htmlui/BrowserControl.h"

#include <string>

struct AppState;
class CommandTarget;

// A popup parameter: the text after the first "name:" up to the next ";", trimmed.
std::string GetParam(const std::string& name, const std::string& url);

// A whole decimal number, as popup sizes must be; fails with the conversion error otherwise.
int ToInteger(const std::string& text);

// The pages' command links and the book-service exchange, for every browser control.
class CommandProtocol : public NavigationHandler {
public:
    CommandProtocol(AppState& state, CommandTarget& target) : state_(state), target_(target) {}

    void HandleBeforeNavigate(BrowserControl& control, const std::string& url) override;
    void HandleDocumentComplete(BrowserControl& control, const std::string& url) override;

private:
    void OpenPopupPage(BrowserControl& control, const std::string& url);
    void StoreProgramFileReference(BrowserControl& control);

    AppState& state_;
    CommandTarget& target_;
};
