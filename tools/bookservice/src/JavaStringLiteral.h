#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8 text as a Java string literal, quotes included: every character outside printable ASCII
// as an escape, so that the source is plain ASCII whatever the text holds. Nothing when the text
// is not valid UTF-8.
std::optional<std::string> JavaStringLiteral(std::string_view utf8);
