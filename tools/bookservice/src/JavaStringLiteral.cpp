/*
 * Turns UTF-8 text into a quoted Java literal of plain ASCII. JavaStringLiteral takes one code
 * point at a time from NextCodePoint, which moves the position on, and picks the escape by its
 * value; one malformed sequence discards the whole result.
 */
#include "JavaStringLiteral.h"

#include <cstdint>
#include <cstdio>

namespace {

// Decodes one UTF-8 sequence at position; advances it. Nothing for a malformed sequence,
// an overlong form, a surrogate or a code point above U+10FFFF.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& position)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(position);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte such as 0x80 fits no pattern and gives 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || position + length > text.size())
        return std::nullopt;
    // The mask keeps the payload bits, 0x1F for two bytes. C3 A9 gives 3, then 3 << 6 | 0x29 =
    // 0xE9.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(position + i) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(position + i) & 0x3F);
    }
    // Indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is
    // refused.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    position += length;
    return code;
}

void AppendUnicodeEscape(std::string& out, std::uint32_t unit)
{
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
    out += escape;
}

}

std::optional<std::string> JavaStringLiteral(std::string_view utf8)
{
    std::string literal = "\"";
    for (std::size_t position = 0; position < utf8.size();) {
        const std::optional<std::uint32_t> code = NextCodePoint(utf8, position);
        if (!code)
            return std::nullopt;
        if (*code == '"' || *code == '\\') {
            literal += '\\';
            literal += static_cast<char>(*code);
        } else if (*code >= 0x20 && *code < 0x7F) {
            literal += static_cast<char>(*code);
        } else if (*code == '\n') {
            // A \u escape of a line break would end the literal: Java reads \u escapes first.
            literal += "\\n";
        } else if (*code == '\r') {
            literal += "\\r";
        } else if (*code < 0x10000) {
            AppendUnicodeEscape(literal, *code);
        } else {
            const std::uint32_t offset = *code - 0x10000;
            AppendUnicodeEscape(literal, 0xD800 + (offset >> 10));
            AppendUnicodeEscape(literal, 0xDC00 + (offset & 0x3FF));
        }
    }
    return literal + "\"";
}
