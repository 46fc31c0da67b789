#pragma once

#include <optional>
#include <string>

// The open-file dialog's settings for one use: each user sets all of them anew.
struct OpenFileRequest {
    std::string initialFolder;
    std::string defaultExtension;
    std::string title;
    std::string filter;   // "description|pattern; pattern"
    bool previewPictures = false;  // the dialog shows the picture under the cursor
};

// What the user wants done with unsaved changes before they would be replaced or closed.
enum class UnsavedChoice { Save, Discard, Cancel };

// The program's modal dialogs. The windows use the Qt implementation; tests answer them with fakes.
class DialogPort {
public:
    virtual ~DialogPort() = default;

    virtual void Information(const std::string& caption, const std::string& text) = 0;
    virtual void Error(const std::string& caption, const std::string& text) = 0;
    // The open-file dialog, in an existing folder with an empty file name.
    virtual std::optional<std::string> OpenFile(const OpenFileRequest& request) = 0;
    // The folder chooser, starting in `initialFolder` (the home folder when it is empty or gone).
    virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialFolder) = 0;
    virtual std::optional<std::string> SaveFile(const std::string& title, const std::string& suggestedPath) = 0;
    // A masked one-line entry; nothing when the user cancels.
    virtual std::optional<std::string> Password(const std::string& caption, const std::string& prompt) = 0;
    // A question with Yes and No; closing the box is No.
    virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
    // Save / Discard / Cancel; closing the box is Cancel.
    virtual UnsavedChoice AskUnsavedChanges(const std::string& caption, const std::string& text) = 0;
};
