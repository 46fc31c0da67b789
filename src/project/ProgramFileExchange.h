#pragma once

#include <string>

struct AppState;

// The program-file reference that the book service's result page names. A reference whose file
// would replace a working one waits until that file is really saved in the project folder, so a
// re-issue the user leaves without downloading never breaks a project that builds.
void TakeProgramFileReference(AppState& state, const std::string& reference);

// A download was saved at `path`. When it is the waiting reference's program file, the project
// takes the reference, the replaced program file is removed and the project is saved: true then.
bool AdoptSavedProgramFile(AppState& state, const std::string& path);

// Whether a new reference still waits for its file (the old program file is then still in use).
bool ProgramFileAwaited(const AppState& state);
