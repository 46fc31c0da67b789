#pragma once

#include <optional>
#include <string>

// What toolkit-free modules ask of the main window. TFormMain implements it on Qt; unit tests fake it.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // Modal information box with the info_title caption.
    virtual void ShowInfo(const std::string& text) = 0;
    // The information box of a failure, with the tool's own words behind a details button.
    virtual void ShowFailure(const std::string& text, const std::string& details)
    {
        (void)details;
        ShowInfo(text);
    }
    // Status bar panel 0: one blank, then the text with every "&" doubled.
    virtual void ShowStatus(const std::string& text) = 0;
    // Asks for the keystore password in a masked box; nothing when the user cancels.
    virtual std::optional<std::string> AskPassword(const std::string& prompt)
    {
        (void)prompt;
        return std::nullopt;
    }
    // Lets every waiting window message be handled (the build calls it at its progress points).
    virtual void ProcessEvents() = 0;
};
