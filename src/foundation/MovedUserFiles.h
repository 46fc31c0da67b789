#pragma once

#include "foundation/UserFolders.h"

#include <cstddef>
#include <string>
#include <vector>

struct AppState;

// The user's files of a folder where earlier copies kept them beside the executable, moved into
// the folders of an installed copy.
struct MovedUserFiles {
    std::string from;
    std::size_t moved = 0;           // files now in their new place (or already there, the same)
    std::vector<std::string> left;   // files still in `from`: a different file has that name in the new place, or the copy failed
};

// Moves config.ini, project/ and book/ from the folder `from` into `to`. Each file is copied under a
// temporary name beside its new place, made durable, linked into place (which never replaces a
// file) and only then removed from `from`. Recent projects in the moved config.ini follow them.
MovedUserFiles MoveUserFiles(const std::string& from, const UserFolders& to);

// For an installed copy in `appDir`: the folders its earlier versions kept the user's files in
// (`appDir` itself, and ~/.local/lib/folvane/); none for any other copy.
std::vector<std::string> EarlierUserFolders(const std::string& appDir, const Environment& environment);

// Settles state.Folders for the copy in state.AppDir, once per run, before config.ini is read: an
// installed copy gets its folders made, the files of earlier folders moved in and its unpack
// tool's link in the state folder (the tool writes error.log beside the jar it is started as).
// Returns the moves that moved something.
std::vector<MovedUserFiles> SettleUserFolders(AppState& state, const Environment& environment = ProcessEnvironment);

// What the user is told once about the moves, in the interface language; empty when none.
std::string MovedUserFilesText(const std::vector<MovedUserFiles>& moves, const AppState& state);
