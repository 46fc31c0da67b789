#pragma once

#include <string>

// The error box's text: a full stop is added when the last character's code is above ".".
std::string ErrorBoxText(const std::string& message);

// The error box's caption: the executable's file name without folder and without everything from
// its first ".", every letter after the first in lower case.
std::string ErrorBoxCaption(const std::string& executablePath);
