#pragma once

#include <optional>
#include <string>
#include <vector>

// folvane --build PROJECT.fvp [PROJECT.fvp ...] [--app-dir DIR] [--out DIR] [--json] [--strict]
// folvane --request PROJECT.fvp [PROJECT.fvp ...] [--service URL] [--app-dir DIR] [--json]
struct BuildArguments {
    std::vector<std::string> projects;
    std::string appDir;  // empty: the executable's folder
    std::string outDir;  // empty: packages stay in the book folder
    bool json = false;
    bool strict = false;   // a warning fails the project
    bool request = false;  // request the program files instead of building
    std::string service;   // the book service's information page; empty: the one the installed pages name
};

// What is wrong with a command line: the language key of the complaint and the word it names.
struct ArgumentProblem {
    std::string key;
    std::string word;
};

struct ParsedBuildArguments {
    BuildArguments arguments;  // as far as they could be read: the folder for the messages' language
    std::optional<ArgumentProblem> problem;
};

// What the words after the program's name ask to be told instead of doing anything.
enum class InformationRequest { None, Help, Version };
InformationRequest AsksForInformation(const std::vector<std::string>& words);

// Whether the words after the program's name ask for a build, or a request of program files,
// without a window.
bool AsksForCommandLineBuild(const std::vector<std::string>& words);

// Options may stand anywhere and take their value as the next word or after "="; every other
// word is a project, and after "--" every word is.
ParsedBuildArguments ParseBuildArguments(const std::vector<std::string>& words);
