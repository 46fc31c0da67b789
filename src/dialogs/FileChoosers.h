#pragma once

#include "foundation/Environment.h"

#include <functional>
#include <string>

struct AppState;
class DialogPort;
class FormPage;

// The book and image chooser, the JDK folder chooser and the JDK detection shown on the main page.
class FileChoosers {
public:
    using DocumentsFolder = std::function<std::string()>;

    FileChoosers(AppState& state, DialogPort& dialogs, FormPage& mainPage, DocumentsFolder documentsFolder,
                 Environment environment);

    void ChooseFileFor(const std::string& key);
    void ChooseJdkHome();
    void CheckJdkHome();

private:
    AppState& state_;
    DialogPort& dialogs_;
    FormPage& mainPage_;
    DocumentsFolder documentsFolder_;
    Environment environment_;
};
