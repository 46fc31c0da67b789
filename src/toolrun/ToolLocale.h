#pragma once

#include "foundation/Environment.h"

#include <string>
#include <vector>

// Paths are UTF-8 bytes, but a JVM started under a non-UTF-8 locale cannot name such files.
// Returns {"LC_ALL=C.UTF-8"} when the effective character-type locale (LC_ALL, else LC_CTYPE,
// else LANG) is not UTF-8, and nothing when it is.
std::vector<std::string> Utf8LocaleForTools(const Environment& getEnvironment);
