#pragma once

#include <string>

struct AppState;

// What the status bar says for a hovered link: for a command link, what the command does in
// the interface language; any other link is shown as it is.
std::string LinkStatusText(const std::string& url, const AppState& state);
