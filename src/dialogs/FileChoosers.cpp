#include "dialogs/FileChoosers.h"

#include "foundation/DialogPort.h"
#include "foundation/FormPage.h"
#include "project/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/FileTests.h"
#include "foundation/InstalledJdk.h"
#include "toolrun/JavaCheck.h"
#include "foundation/Text.h"

#include <cctype>

namespace {

bool IsImageKey(const std::string& key)
{
    return key == "bookbg" || key == "bookcover" || Contains(key, "bookicon");
}

bool IsBookKey(const std::string& key)
{
    for (int n = 1; n <= 10; ++n) {
        if (key == "book" + std::to_string(n))
            return true;
    }
    return false;
}

// The kinds of file each chooser offers, and a dropped file must have.
using Extensions = std::initializer_list<const char*>;
constexpr Extensions kBookExtensions = {"zip", "epub"};
constexpr Extensions kImageExtensions = {"png", "gif", "jpg", "jpeg"};

// "description (*.png; *.gif)|*.PNG; *.GIF"
std::string Filter(const std::string& description, Extensions extensions)
{
    std::string shown, patterns;
    for (const char* extension : extensions) {
        shown += std::string(shown.empty() ? "" : "; ") + "*." + extension;
        std::string upper = extension;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        patterns += std::string(patterns.empty() ? "" : "; ") + "*." + upper;
    }
    return description + " (" + shown + ")|" + patterns;
}

// Matched without regard to case, as the chooser matches its patterns.
bool HasExtension(const std::string& path, Extensions extensions)
{
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    const std::string extension = path.substr(dot + 1);
    for (const char* wanted : extensions) {
        if (EqualsNoCase(extension, wanted))
            return true;
    }
    return false;
}

}

FileChoosers::FileChoosers(AppState& state, DialogPort& dialogs, FormPage& mainPage, DocumentsFolder documentsFolder,
                           Environment environment, std::string jvmRoot)
    : state_(state), dialogs_(dialogs), mainPage_(mainPage), documentsFolder_(std::move(documentsFolder)),
      environment_(std::move(environment)), jvmRoot_(std::move(jvmRoot))
{
}

std::string FileChoosers::StartFolder() const
{
    const char* home = environment_("HOME");
    for (const std::string& folder : {state_.Config.GetValue("RecentBookDir"), documentsFolder_(), std::string(home ? home : "")}) {
        if (!folder.empty() && IsExistingFolder(folder))
            return folder;
    }
    return {};
}

void FileChoosers::ChooseFileFor(const std::string& key)
{
    OpenFileRequest request;
    request.initialFolder = StartFolder();
    if (IsImageKey(key)) {
        request.defaultExtension = "jpg";
        request.title = state_.GetLangText("choose_image_file");
        request.filter = Filter(state_.GetLangText("image_file"), kImageExtensions);
    } else {
        request.defaultExtension = "epub";
        request.title = state_.GetLangText("choose_book_file");
        request.filter = Filter(state_.GetLangText("book_file"), kBookExtensions);
    }
    request.previewPictures = IsImageKey(key);
    if (const auto chosen = dialogs_.OpenFile(request))
        TakeFileFor(key, *chosen);
}

void FileChoosers::TakeDroppedFile(const std::string& fieldId, const std::string& path)
{
    const bool image = IsImageKey(fieldId);
    if (!image && !IsBookKey(fieldId))
        return;
    if (state_.BuildRunning)
        return dialogs_.Information(state_.GetLangText("info_title"), state_.GetLangText("build_in_progress"));
    const bool fits = HasExtension(path, image ? kImageExtensions : kBookExtensions);
    if (!fits || !IsExistingFile(path)) {
        const std::string refusal = state_.GetLangText(image ? "drop_not_picture" : "drop_not_book");
        return dialogs_.Information(state_.GetLangText("info_title"), refusal + "\r\n" + path);
    }
    TakeFileFor(fieldId, path);
}

void FileChoosers::TakeFileFor(const std::string& key, const std::string& path)
{
    // What the user typed since the last save must survive the refill below.
    mainPage_.CollectFields();
    state_.Project.SetValue(key, path);
    mainPage_.FillFields();
    SaveProject(state_);
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (folder != state_.Config.GetValue("RecentBookDir")) {
        state_.Config.SetValue("RecentBookDir", folder);
        state_.SaveConfig();
    }
}

void FileChoosers::ChooseJdkHome()
{
    // The chooser starts at the JDK in use, else where the platform installs JDKs.
    const std::string current = state_.Config.GetValue("java_home");
    const std::string start = !current.empty() && IsExistingFolder(current) ? current : IsExistingFolder(jvmRoot_) ? jvmRoot_ : std::string();
    if (const auto folder = dialogs_.ChooseFolder(state_.GetLangText("choose_jdk_home"), start)) {
        state_.Config.SetValue("java_home", *folder);
        state_.SaveConfig();
    }
    CheckJdkHome();
}

void FileChoosers::CheckJdkHome()
{
    if (PathExists(state_.ConfigPath())) {
        state_.Config.Clear();
        state_.Config.LoadFromFile(state_.ConfigPath());
    }
    if (state_.Config.GetValue("java_home").empty())
        state_.Config.SetValue("java_home", DefaultJdkFolder(environment_, jvmRoot_));
    const std::string folder = state_.Config.GetValue("java_home");
    if (!folder.empty() && !IsExistingFolder(folder))
        state_.Config.SetValue("java_home", "");
    const std::string found = state_.Config.GetValue("java_home");
    // A folder counts as a JDK only when its java answers; the choice stays, the build refuses it.
    if (found.empty())
        mainPage_.SetElementHtml("java_home", state_.GetLangText("no_jdk_home"));
    else if (!JavaAnswers(found))
        mainPage_.SetElementHtml("java_home", state_.GetLangText("not_a_jdk") + EscapeHtml(found));
    else
        mainPage_.SetElementHtml("java_home", state_.GetLangText("found_jdk_home") + EscapeHtml(found));
}
