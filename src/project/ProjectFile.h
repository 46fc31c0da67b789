#pragma once

#include <string>
#include <string_view>

struct AppState;

// The project folder + appid + ".fvp", whatever file the project came from.
std::string OwnProjectPath(const AppState& state);

// The program file a reference `sn` names: the project folder + ProgramFileNameOf(reference) + ".fvm".
std::string ProgramFilePathOf(const AppState& state, std::string_view reference);

// Creates the project folder (one level) when missing; fails with "Cannot create <folder>".
void EnsureProjectFolder(const AppState& state);

// Writes the project file when the project has an application id and remembers it as RecentProject.
// These two and SaveProjectCopy are the project's only writers; commands call them at their save points.
void SaveProject(AppState& state);
// Writes the project to a file the user chose (Save As), and remembers it among the recent projects;
// the project's own file is written by the next Save, as before.
void SaveProjectCopy(AppState& state, const std::string& path);
// As SaveProject, but writes nothing when the file already holds the project as it stands.
void SaveProjectIfChanged(AppState& state);

// The build raised the version code of the project that was read from `givenFile`: the code goes
// into that file and into the project's own file, and nothing else of either changes. Without an
// own file yet, the project is saved there whole.
void SaveRaisedVersionCode(AppState& state, const std::string& givenFile);

// Outside a window (the command line's request): the project read from `givenFile` changed its
// value `key`, which goes into that file and into the project's own file; nothing else of either
// changes, nor the configuration. Without an own file yet, the project is saved there whole.
void SaveProjectValue(const AppState& state, const std::string& givenFile, const std::string& key);
