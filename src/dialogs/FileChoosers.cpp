#include "dialogs/FileChoosers.h"

#include "foundation/DialogPort.h"
#include "foundation/FormPage.h"
#include "project/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/FileTests.h"
#include "foundation/InstalledJdk.h"
#include "toolrun/JavaCheck.h"
#include "foundation/Text.h"

namespace {

bool IsImageKey(const std::string& key)
{
    return key == "bookbg" || key == "bookcover" || Contains(key, "bookicon");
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
        request.filter = state_.GetLangText("image_file") + " (*.png; *.gif; *.jpg; *.jpeg)|*.PNG; *.GIF; *.JPG; *.JPEG";
    } else {
        request.defaultExtension = "epub";
        request.title = state_.GetLangText("choose_book_file");
        request.filter = state_.GetLangText("book_file") + " (*.zip; *.epub)|*.ZIP; *.EPUB";
    }
    const auto chosen = dialogs_.OpenFile(request);
    if (!chosen)
        return;
    // What the user typed since the last save must survive the refill below.
    mainPage_.CollectFields();
    state_.Project.SetValue(key, *chosen);
    mainPage_.FillFields();
    SaveProject(state_);
    const std::string folder = chosen->substr(0, chosen->find_last_of('/') + 1);
    if (folder != state_.Config.GetValue("RecentBookDir")) {
        state_.Config.SetValue("RecentBookDir", folder);
        state_.SaveConfig();
    }
}

void FileChoosers::ChooseJdkHome()
{
    if (const auto folder = dialogs_.ChooseFolder(state_.GetLangText("choose_jdk_home"))) {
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
