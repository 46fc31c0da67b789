/*
 * Translates between form or query text and plain bytes. ParseFormBody cuts the body into pairs
 * first and decodes each half afterwards, so an escaped & or = inside a value cannot split it.
 */
#include "FormEncoding.h"

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Zero is a valid digit, so -1 marks a character that is none.
    return -1;
}

std::string Decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // Both digits must lie inside the text: a closing "%4" is copied as it stands, while
            // "%41" becomes 4 * 16 + 1 = 65, the letter A.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()
                   && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}

FormFields ParseFormBody(std::string_view body)
{
    FormFields fields;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        // A name without '=' gets an empty value.
        fields.emplace(Decode(pair.substr(0, equals)),
                       equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1)));
    }
    return fields;
}

std::string EncodeQueryValue(std::string_view value)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that a byte such as 0xE9 shifts to 14 and indexes kHex within its 16 digits.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}
