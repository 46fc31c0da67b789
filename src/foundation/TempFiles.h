#pragma once

#include <string>

struct AppState;

// The mkstemp pattern of the temporary file that replaces `target`: it names this process, so a
// later start can tell the leftovers of a killed save from the files of a running one.
std::string TempFilePattern(const std::string& target);

// Removes the temporary files beside config.ini and in the project folder whose writing process
// has ended. Start-up calls it; nothing here fails.
void RemoveStaleTempFiles(const AppState& state);
