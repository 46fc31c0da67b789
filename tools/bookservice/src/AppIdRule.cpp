#include "AppIdRule.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 53> kReservedWords = {
    "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const",
    "continue", "default", "do", "double", "else", "enum", "extends", "final", "finally", "float",
    "for", "goto", "if", "implements", "import", "instanceof", "int", "interface", "long", "native",
    "new", "package", "private", "protected", "public", "return", "short", "static", "strictfp",
    "super", "switch", "synchronized", "this", "throw", "throws", "transient", "try", "void",
    "volatile", "while", "true", "false", "null"};

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

}

bool IsAppId(std::string_view text)
{
    if (text.empty() || text.size() > kMaxAppIdLength || IsAsciiDigit(text.front()))
        return false;
    const bool identifierCharacters = std::all_of(text.begin(), text.end(), [](char c) {
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
    });
    // "_" alone is a keyword from Java 9 on.
    return identifierCharacters && text != "_"
        && std::find(kReservedWords.begin(), kReservedWords.end(), text) == kReservedWords.end();
}
