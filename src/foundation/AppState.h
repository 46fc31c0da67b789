#pragma once

#include "foundation/KeyValueList.h"
#include "foundation/UserFolders.h"

#include <string>
#include <string_view>

// The long-lived state that the main window owns for the whole run. Every reader looks a key
// up again at the moment of use; nothing is cached beside these lists.
struct AppState {
    std::string AppDir;                  // the executable's folder, with a trailing "/"
    UserFolders Folders;                 // where the user's files are; empty folders mean AppDir
    std::string AppVersion = "1.0";
    std::string UnpackKey;
    std::string PopupStatus;
    std::string AwaitedReference;        // a re-issued program-file reference whose file is not saved yet
    KeyValueList Config;
    KeyValueList LangTable;
    KeyValueList Project;
    KeyValueList SavedProject;           // the project as last saved or opened: what "unsaved changes" differ from
    bool BuildRunning = false;           // only one build at a time; menus that replace the project wait

    std::string GetLangText(std::string_view key) const;
    std::string ConfigFolder() const { return UserFolder(&UserFolders::config); }
    std::string ConfigPath() const { return ConfigFolder() + "config.ini"; }
    // The folder holding project/ and book/, with a trailing "/".
    std::string DocumentsFolder() const { return UserFolder(&UserFolders::documents); }
    std::string ProjectFolder() const { return DocumentsFolder() + "project"; }
    std::string BookFolder() const { return DocumentsFolder() + "book"; }
    // error.log, build.lock and recovery copies, with a trailing "/".
    std::string StateFolder() const { return UserFolder(&UserFolders::state); }
    // Writes the configuration's changes into config.ini, keeping what another writer (the user's
    // editor) put there since it was read; the file is private to its owner once it holds a password.
    void SaveConfig();

private:
    std::string UserFolder(std::string UserFolders::*folder) const { return (Folders.*folder).empty() ? AppDir : Folders.*folder; }
};
