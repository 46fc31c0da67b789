#pragma once

#include <optional>
#include <string>

struct AppState;

// A customisation step either completes (no message) or names why the build must be abandoned.
using StepFailure = std::optional<std::string>;

// Puts the project's three launcher icons in place of the template's (all three or none).
StepFailure ApplyIcons(const AppState& state, const std::string& stagingFolder);

// Copies the background image into the package folder and points the package config to it,
// with its tiling and page colour.
StepFailure ApplyBackground(const AppState& state, const std::string& packageFolder);

// Copies the cover image into the package folder and points the package config to it.
StepFailure ApplyCover(const AppState& state, const std::string& packageFolder);
