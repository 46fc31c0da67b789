#pragma once

#include <string>
#include <vector>

// Paths are UTF-8 bytes, but a JVM started under a non-UTF-8 locale cannot name such files, and a
// UTF-8 locale the user names (en_US.UTF-8) may not be installed, which leaves the JVM in ASCII.
// So every tool runs in C.UTF-8, which Debian always has, whatever the user's locale: the tools'
// own messages follow FOLVANE_LANGUAGE, not the locale.
std::vector<std::string> Utf8LocaleForTools();
