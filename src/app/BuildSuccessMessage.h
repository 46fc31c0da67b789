#pragma once

#include "apkbuild/BuildHistory.h"

#include <string>
#include <vector>

struct AppState;
struct BuildOutcome;

// The main page's message after a successful build: the package, the build's warnings, what can
// be done with the package now (open its folder, put it on a connected phone; phonemsg receives
// the phone's answer) and the project's earlier builds that are kept (the one just made left out).
std::string BuildSuccessMessage(const BuildOutcome& outcome, const std::vector<KeptBuild>& kept, const AppState& state);
