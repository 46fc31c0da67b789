#pragma once

#include "packaging/LauncherIcons.h"

#include <optional>
#include <string>

struct AppState;

// A customisation step either completes (no message) or names why the build must be abandoned.
using StepFailure = std::optional<std::string>;

// Puts the project's icon in place of the template's: its one picture (`bookicon`), drawn for
// every launcher size and as the adaptive icon's layers with `render`; or, for older projects, its
// three sized icons (all three or none), with the larger sizes drawn from the largest of them.
// Without a renderer the pictures stand in the three smaller sizes and the template's larger icons
// are removed. `iconNote` gets the language key of a note on the chosen picture (too small for a
// phone or a store), or nothing.
StepFailure ApplyIcons(const AppState& state, const std::string& stagingFolder, const IconRenderer& render = {},
                       std::string* iconNote = nullptr);

// Copies the background image into the package folder and points the package config to it,
// with its tiling and page colour.
StepFailure ApplyBackground(const AppState& state, const std::string& packageFolder);

// Copies the cover image into the package folder and points the package config to it.
StepFailure ApplyCover(const AppState& state, const std::string& packageFolder);
