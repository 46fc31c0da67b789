#pragma once

#include <string>
#include <string_view>
#include <vector>

// Byte-string helpers shared by every subsystem. Texts hold bytes; nothing here converts encodings.

// Removes every leading and trailing byte whose code is 0 to 32 (blanks and control characters).
std::string TrimControls(std::string_view text);

// ASCII case-insensitive equality and containment, as the system's key and URL tests need.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool ContainsNoCase(std::string_view text, std::string_view part);

bool Contains(std::string_view text, std::string_view part);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Writes &, <, > and " as character references so that a value shows as text inside HTML.
std::string EscapeHtml(std::string_view text);

// The parts with `separator` between each two.
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

// The text with %1, %2 ... replaced by the arguments in order (a language text's placeholders).
std::string WithArguments(std::string_view text, const std::vector<std::string>& arguments);
