#pragma once

#include <optional>
#include <string>
#include <vector>

// What the words after the program's name ask of the window: `folvane [PROJECT.fvp]`, as the
// desktop entry starts it for a project file opened in a file manager.
struct WindowArguments {
    std::string project;                       // empty: none
    std::optional<std::string> unknownOption;  // an option the window does not take, or a second file
};

WindowArguments ParseWindowArguments(const std::vector<std::string>& words);

// Whether a window can be shown: an X or Wayland display, or a platform Qt is told to use.
bool HasDisplay();

// Says on standard error what is wrong with a window's command line (the language key of the
// complaint and the word it names) and how the program is used; returns the exit code 2.
int RefuseWindowCommandLine(const std::string& key, const std::string& word);
