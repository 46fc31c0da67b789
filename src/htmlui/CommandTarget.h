#pragma once

#include <string>

enum class PopupKind { Dialog, Page };

// A page to show in a popup window.
struct PopupRequest {
    PopupKind kind = PopupKind::Page;
    std::string link;
    std::string title;
    int width = 640;
    int height = 480;
    bool connecting = false;   // the page window shows the "connecting" status while it opens
};

// The main window's operations that page commands start.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual void ChooseJdkHome() = 0;
    virtual void ChooseFileFor(const std::string& key) = 0;
    virtual void CheckJdkHome() = 0;
    // The main page has loaded and is to show the project.
    virtual void MainPageShown() = 0;
    // Builds the project; `options` (the build link's text after "Browser:buildbook") carry what
    // the user chose about the warnings shown before the build.
    virtual void BuildBook(const std::string& options) = 0;
    // Sets the project's book encoding ("GBK", "BIG5" or "UTF-8") on the page.
    virtual void SwitchEncoding(const std::string& encoding) = 0;
    virtual void ShowProjectInfo() = 0;
    // Creates the window of that kind on first use, gives it the page and shows it modally.
    virtual void OpenPopup(const PopupRequest& request) = 0;
    // Posts the page-status message to the main window.
    virtual void PostPageStatus() = 0;
    // What the message of a successful build offers: the package's folder in the desktop's file
    // manager, and the package on the connected phones.
    virtual void OpenBookFolder() = 0;
    virtual void InstallOnPhone() = 0;
};
