/*
 * Decides whether a text can serve as an application id by a chain of checks that stops at the
 * first problem. The order matters: the checks of the first character need a text that is not
 * empty, and "9-a" is reported as a BadCharacter, not as a LeadingDigit, because the characters
 * are tested first.
 */
#include "AppIdRule.h"

#include <algorithm>
#include <array>
#include <strings.h>

namespace {

// Compared with case, as Java does: "class" is refused, "Class" is not.
constexpr std::array<std::string_view, 53> kReservedWords = {
    "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const",
    "continue", "default", "do", "double", "else", "enum", "extends", "final", "finally", "float",
    "for", "goto", "if", "implements", "import", "instanceof", "int", "interface", "long", "native",
    "new", "package", "private", "protected", "public", "return", "short", "static", "strictfp",
    "super", "switch", "synchronized", "this", "throw", "throws", "transient", "try", "void",
    "volatile", "while", "true", "false", "null"};

// Folder names the APK builder leaves out of a package whatever their case.
constexpr std::array<std::string_view, 2> kDroppedFolders = {"cvs", "sccs"};

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // The sizes must agree first: strncasecmp looks at no more than a.size() characters, so "cv"
    // would otherwise match "cvs".
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}

std::optional<AppIdProblem> AppIdProblemOf(std::string_view text)
{
    if (text.empty())
        return AppIdProblem::Empty;
    if (text.size() > kMaxAppIdLength)
        return AppIdProblem::TooLong;
    // Characters are single bytes here, so a letter outside ASCII fails at its first byte.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }))
        return AppIdProblem::BadCharacter;
    if (IsAsciiDigit(text.front()))
        return AppIdProblem::LeadingDigit;
    if (text.front() == '_')
        return AppIdProblem::LeadingUnderscore;
    if (std::find(kReservedWords.begin(), kReservedWords.end(), text) != kReservedWords.end())
        return AppIdProblem::JavaKeyword;
    if (std::any_of(kDroppedFolders.begin(), kDroppedFolders.end(), [&](std::string_view name) { return EqualsNoCase(text, name); }))
        return AppIdProblem::DroppedFolderName;
    return std::nullopt;
}
