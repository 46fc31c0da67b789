#pragma once

#include <string>

struct AppState;

// The mkstemp pattern of the temporary file that replaces `target`: it names this process, so a
// later start can tell the leftovers of a killed save from the files of a running one.
std::string TempFilePattern(const std::string& target);

// Removes the temporary files in `folder` whose writing process has ended; nothing here fails.
void RemoveStaleTempFilesIn(const std::string& folder);

// The same beside config.ini, in the project folder and in the book folder. Start-up calls it.
void RemoveStaleTempFiles(const AppState& state);
