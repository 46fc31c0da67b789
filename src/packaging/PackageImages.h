#pragma once

#include <optional>
#include <string>
#include <string_view>

struct AppState;

// A customisation step either completes (no message) or names why the build must be abandoned.
using StepFailure = std::optional<std::string>;

// The text from the last "." of the file name to its end, case kept; empty without a ".".
std::string ImageExtension(std::string_view path);

// Puts the project's three launcher icons in place of the template's (all three or none).
StepFailure ApplyIcons(const AppState& state, const std::string& stagingFolder);

// Copies the background image into the package folder and points the package config to it,
// with its tiling and page colour.
StepFailure ApplyBackground(const AppState& state, const std::string& packageFolder);

// Copies the cover image into the package folder and points the package config to it.
StepFailure ApplyCover(const AppState& state, const std::string& packageFolder);
