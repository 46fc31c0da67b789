#pragma once

#include "foundation/Environment.h"

#include <string>

// Where a copy of the program keeps its user's files. A copy that scripts/install.sh installed
// carries its mark beside the executable and follows the desktop's conventions; every other copy
// (the build tree, a test's or a job's application folder) keeps them beside the executable.
struct UserFolders {
    std::string config;     // holds config.ini; each folder ends with "/"
    std::string documents;  // holds project/ and book/
    std::string state;      // error.log, build.lock and recovery copies
};

// The file that scripts/install.sh leaves beside the executable it installed.
inline constexpr const char* kInstallMark = "installed.mark";

bool IsInstalledCopy(const std::string& appDir);

// For an installed copy: $XDG_CONFIG_HOME/folvane/, $XDG_DOCUMENTS_DIR/Folvane/ and
// $XDG_STATE_HOME/folvane/; for any other, `appDir` three times.
UserFolders UserFoldersOf(const std::string& appDir, const Environment& environment = ProcessEnvironment);

// The user's documents folder as Qt and xdg-user-dirs find it: XDG_DOCUMENTS_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs ("$HOME/..." or an absolute path), else $HOME/Documents.
std::string UserDocumentsFolder(const Environment& environment);
