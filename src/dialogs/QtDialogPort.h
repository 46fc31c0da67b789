/*
 * Shows messages, questions, file choices and a password prompt as modal Qt dialogs over one owner
 * window. Callers pass and receive std::string; a file, folder or password dialog that is
 * dismissed gives nullopt, so an accepted empty password stays distinct from a cancel.
 */
#pragma once

#include <string>

#include "foundation/DialogPort.h"

class QWidget;

class QtDialogPort : public DialogPort {
public:
    explicit QtDialogPort(QWidget* owner) : owner_(owner) {}

    void Information(const std::string& caption, const std::string& text) override;
    void Error(const std::string& caption, const std::string& text) override;
    std::optional<std::string> OpenFile(const OpenFileRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialFolder) override;
    std::optional<std::string> SaveFile(const std::string& title, const std::string& suggestedPath) override;
    std::optional<std::string> Password(const std::string& caption, const std::string& prompt) override;
    bool AskYesNo(const std::string& caption, const std::string& text) override;
    UnsavedChoice AskUnsavedChanges(const std::string& caption, const std::string& text) override;

    // The password box's choice that shows what is typed, in the interface language.
    void SetShowPasswordLabel(std::string label) { showPasswordLabel_ = std::move(label); }

private:
    // Borrowed as the parent of the dialogs, not deleted here: it has to outlive the calls.
    QWidget* owner_;
    std::string showPasswordLabel_ = "Show";
};
