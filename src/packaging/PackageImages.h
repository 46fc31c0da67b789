#pragma once

#include "packaging/LauncherIcons.h"

#include <optional>
#include <string>

struct AppState;

// A customisation step either completes (no message) or names why the build must be abandoned.
using StepFailure = std::optional<std::string>;

// Puts the project's three launcher icons in place of the template's (all three or none), and
// draws the larger launcher icons and the adaptive icon from the largest of them with `render`
// (without one, the template's own larger icons are removed). `smallIcon` tells whether the
// largest chosen icon is smaller than the largest launcher icon, so phones will enlarge it.
StepFailure ApplyIcons(const AppState& state, const std::string& stagingFolder, const IconRenderer& render = {},
                       bool* smallIcon = nullptr);

// Copies the background image into the package folder and points the package config to it,
// with its tiling and page colour.
StepFailure ApplyBackground(const AppState& state, const std::string& packageFolder);

// Copies the cover image into the package folder and points the package config to it.
StepFailure ApplyCover(const AppState& state, const std::string& packageFolder);
