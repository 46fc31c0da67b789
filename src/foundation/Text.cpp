/*
 * Stateless string helpers that work byte by byte, leave their inputs alone and return a new
 * string or a yes or no. The comparisons that ignore case share Lower, and WithArguments is built
 * on ReplaceAll.
 */
#include "foundation/Text.h"

#include <algorithm>
#include <cctype>

namespace {
bool IsControlOrBlank(char c)
{
    // Without the cast, bytes from 128 up would be negative where char is signed, and trimming
    // would eat UTF-8 characters.
    return static_cast<unsigned char>(c) <= 32;
}

char Lower(char c)
{
    // std::tolower is defined only for EOF and unsigned char values, hence the cast on the way in.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
}

std::string TrimControls(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsControlOrBlank(text[begin]))
        ++begin;
    while (end > begin && IsControlOrBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many bytes of b as a has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                             [](char x, char y) { return Lower(x) == Lower(y); });
    // An empty part counts as contained even in an empty text, where the search result equals the
    // end.
    return part.empty() || found != text.end();
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    // An empty pattern would match at the same position forever.
    if (from.empty())
        return std::string(text);
    std::string result;
    std::size_t pos = 0;
    // The search goes on behind the hit in the source, so inserted text is never searched again:
    // "&" to "&&" terminates, and "aaa" with "aa" to "b" gives "ba".
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        result.append(text.substr(pos, hit - pos));
        result.append(to);
    }
    result.append(text.substr(pos));
    return result;
}

std::string EscapeHtml(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    // A single pass keeps the "&" of an inserted reference from being escaped again.
    for (char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        default: result += c;
        }
    }
    return result;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string joined;
    for (const std::string& part : parts) {
        // Addresses are compared, not values, so a later part equal to the first still gets its
        // separator.
        if (&part != &parts.front())
            joined += separator;
        joined += part;
    }
    return joined;
}

std::string WithArguments(std::string_view text, const std::vector<std::string>& arguments)
{
    std::string result(text);
    // From the last, so that %1 never eats the start of %10.
    for (std::size_t i = arguments.size(); i > 0; --i)
        result = ReplaceAll(result, "%" + std::to_string(i), arguments[i - 1]);
    return result;
}
