#pragma once

#include "foundation/KeyValueList.h"

#include <ctime>
#include <optional>
#include <string>

struct AppState;

// Unsaved edits of the project, kept in a file of their own (the state folder's unsaved.fvp,
// readable by the user alone) so that a logout, a kill or a crash loses no more than the typing
// since they were last kept; the next start offers them back. One window keeps one project, so
// there is one such file.
struct RecoveredEdits {
    KeyValueList project;
    std::time_t kept = 0;  // when they were kept
};

std::string RecoveryFilePath(const AppState& state);
// Keeps the project as it stands, replacing what was kept before; fails as a file write does.
void KeepUnsavedEdits(const AppState& state);
// What a window that ended with unsaved edits kept; nothing when it kept none or the file is unreadable.
std::optional<RecoveredEdits> FindUnsavedEdits(const AppState& state);
// Forgets the kept edits (saved, or discarded by the user); nothing here fails.
void DropUnsavedEdits(const AppState& state);
