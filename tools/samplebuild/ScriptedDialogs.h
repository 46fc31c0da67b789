#pragma once

#include "foundation/DialogPort.h"

#include <string>
#include <vector>

// Answers the program's dialogs without a user: the open-file dialog chooses one given file,
// every other chooser is cancelled, and the boxes are printed instead of shown.
class ScriptedDialogs : public DialogPort {
public:
    explicit ScriptedDialogs(std::string fileToOpen) : fileToOpen_(std::move(fileToOpen)) {}

    void Information(const std::string& caption, const std::string& text) override;
    void Error(const std::string& caption, const std::string& text) override;
    std::optional<std::string> OpenFile(const OpenFileRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialFolder) override;
    std::optional<std::string> SaveFile(const std::string& title, const std::string& suggestedPath) override;
    // Nobody types a password here: the sample's config.ini holds it.
    std::optional<std::string> Password(const std::string&, const std::string&) override { return std::nullopt; }
    // The script ends the program itself; its project is saved by the build.
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    UnsavedChoice AskUnsavedChanges(const std::string&, const std::string&) override { return UnsavedChoice::Discard; }

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::string fileToOpen_;
    std::vector<std::string> messages_;
};
