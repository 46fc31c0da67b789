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

    // `jvmRoot` is where the platform's packages install JDKs.
    FileChoosers(AppState& state, DialogPort& dialogs, FormPage& mainPage, DocumentsFolder documentsFolder,
                 Environment environment, std::string jvmRoot = "/usr/lib/jvm");

    void ChooseFileFor(const std::string& key);
    // A file dropped onto the main page's field `fieldId`: taken as if chosen, when the field is a
    // book's or a picture's and the file has a kind its chooser offers; refused with a box otherwise.
    // Drops elsewhere on the page do nothing.
    void TakeDroppedFile(const std::string& fieldId, const std::string& path);
    void ChooseJdkHome();
    void CheckJdkHome();

private:
    void TakeFileFor(const std::string& key, const std::string& path);
    // The first of RecentBookDir, the documents folder and the home folder that exists.
    std::string StartFolder() const;

    AppState& state_;
    DialogPort& dialogs_;
    FormPage& mainPage_;
    DocumentsFolder documentsFolder_;
    Environment environment_;
    std::string jvmRoot_;
};
