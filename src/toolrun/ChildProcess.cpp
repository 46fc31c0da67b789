/*
 * Prepares the environment strings and pointer arrays for starting a child process.
 * ChildEnvironment builds owned strings, and PointersTo then points into them without copying.
 */
#include "toolrun/ChildProcess.h"

extern char** environ;

namespace {
std::string VariableName(const std::string& entry)
{
    // An entry without "=" is its own name, since substr then takes the whole text.
    return entry.substr(0, entry.find('='));
}
}

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& additions)
{
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text(*entry);
        bool replaced = false;
        for (const std::string& addition : additions)
            replaced = replaced || VariableName(addition) == VariableName(text);
        if (!replaced)
            entries.push_back(std::move(text));
    }
    entries.insert(entries.end(), additions.begin(), additions.end());
    return entries;
}

std::vector<char*> PointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    // Adding to the vector or changing a string afterwards can leave these pointers dangling.
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}
