#pragma once

#include <string>

struct AppState;

// Puts the publisher's name and the privacy policy (a web address, or the policy's own text)
// into the package config, where the app's About entry reads them. A project without them leaves
// the template's values, and the app then states that it collects nothing.
void ApplyAboutEntries(const AppState& state, const std::string& packageFolder);
