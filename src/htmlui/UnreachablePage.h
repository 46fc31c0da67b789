#pragma once

#include <string>

struct AppState;

// The page shown in place of a page that could not be reached: in the interface language, with
// the address tried, what to do, and a close command. It links the installed style sheet, so it
// is to be shown with the installed pages' folder as its base.
std::string UnreachablePage(const std::string& address, const AppState& state);
