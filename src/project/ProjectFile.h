#pragma once

#include <string>

struct AppState;

// AppDir + "project/" + appid + ".fvp", whatever file the project came from.
std::string OwnProjectPath(const AppState& state);

// Creates the project folder (one level) when missing; fails with "Cannot create <folder>".
void EnsureProjectFolder(const AppState& state);

// Writes the project file when the project has an application id and remembers it as RecentProject.
void SaveProject(AppState& state);
